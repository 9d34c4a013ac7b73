import { createLogger, defineConfig, type Plugin } from 'vite';
import solid from 'vite-plugin-solid';
import tailwindcss from '@tailwindcss/vite';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve, sep } from 'node:path';
import { runInNewContext } from 'node:vm';

const root = resolve(__dirname);
const require = createRequire(import.meta.url);

/**
 * The serif title face. "Friz Quadrata" is a commercial typeface we cannot
 * ship, so the build embeds Cinzel (SIL Open Font License 1.1, from the npm
 * package @expo-google-fonts/cinzel) under its own name; the stylesheet keeps
 * "Friz Quadrata" first in the family list so an installed copy still wins.
 */
export const EMBEDDED_FONT = {
  fileName: 'fonts/Cinzel Regular.ttf',
  source: () => require.resolve('@expo-google-fonts/cinzel/400Regular/Cinzel_400Regular.ttf'),
};

function embeddedFont(): Plugin {
  return {
    name: 'corvanta-embedded-font',
    configureServer(server) {
      server.middlewares.use((req, res, next) => {
        if (req.url && decodeURIComponent(req.url.split('?')[0]) === '/' + EMBEDDED_FONT.fileName) {
          res.setHeader('content-type', 'font/ttf');
          res.end(readFileSync(EMBEDDED_FONT.source()));
          return;
        }
        next();
      });
    },
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: EMBEDDED_FONT.fileName, source: readFileSync(EMBEDDED_FONT.source()) });
    },
  };
}

/**
 * The faces the home screen draws in its first paint (Latin texts): Inter for
 * body text, Cinzel for the titles, and the embedded regular Cinzel. Without
 * a hint the web view asks for them only once the script has built the page;
 * preloaded, they arrive while the script runs. Other subsets and weights
 * still load on demand.
 */
const FIRST_SCREEN_FONTS = [
  /^assets\/inter-latin-(400|500|600)-normal-[\w-]+\.woff2$/,
  /^assets\/cinzel-latin-(600|700|900)-normal-[\w-]+\.woff2$/,
];

function preloadFirstScreenFonts(): Plugin {
  return {
    name: 'corvanta-preload-fonts',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(_html, ctx) {
        if (!ctx.filename.endsWith('index.html') || !ctx.bundle) return;
        const files = Object.keys(ctx.bundle).filter((f) => FIRST_SCREEN_FONTS.some((re) => re.test(f)));
        const link = (href: string, type: string) => ({
          tag: 'link',
          attrs: { rel: 'preload', as: 'font', type, href, crossorigin: '' },
          injectTo: 'head' as const,
        });
        return [
          ...files.sort().map((f) => link('/' + f, 'font/woff2')),
          link('/' + EMBEDDED_FONT.fileName.replace(/ /g, '%20'), 'font/ttf'),
        ];
      },
    },
  };
}

/**
 * The translation tables ship as data: each language's module becomes one
 * `JSON.parse` of its texts. The web view parses a JSON text far faster than it
 * compiles and runs an object literal of some 460 keys, and the shared script
 * holds five of them, all evaluated before the first screen. The sources stay
 * plain TypeScript objects (tests and the dev server use them as they are).
 */
export function tablesAsJson(): Plugin {
  const table = /\/web\/i18n\/(pt|en|de|ru|es)\.ts$/;
  return {
    name: 'corvanta-tables-as-json',
    apply: 'build',
    enforce: 'post',
    transform(code, id) {
      const lang = table.exec(id.split(sep).join('/'))?.[1];
      if (!lang) return;
      const exports: Record<string, unknown> = {};
      runInNewContext(code.replace(/^export const (\w+)\s*=/gm, 'exports.$1 ='), { exports });
      const texts = exports[lang];
      const names = Object.keys(exports);
      if (names.length !== 1 || !texts || typeof texts !== 'object' || Object.values(texts).some((v) => typeof v !== 'string'))
        this.error(`${id}: a table module must export only \`${lang}\`, an object of texts`);
      return { code: `export const ${lang} = JSON.parse(${JSON.stringify(JSON.stringify(texts))});\n`, map: null };
    },
  };
}

// The stylesheet names the font by its final address, which the plugin above
// provides; Vite would otherwise warn that it cannot resolve it at build time.
const logger = createLogger();
const warnOnce = logger.warnOnce.bind(logger);
logger.warnOnce = (msg, options) => {
  if (msg.includes(EMBEDDED_FONT.fileName) && msg.includes("didn't resolve at build time")) return;
  warnOnce(msg, options);
};

/**
 * Modules shared by both pages: the UI runtime, the icon base, the native
 * bridge and the translations. The icons themselves are not: each goes with
 * the first chunk that draws it, so a screen's icons load with that screen.
 */
function isShared(id: string): boolean {
  const norm = id.split(sep).join('/');
  return (
    /\/node_modules\/solid-js\//.test(norm) ||
    (/\/node_modules\/lucide-solid\//.test(norm) && !norm.includes('/icons/')) ||
    norm.includes('vite/modulepreload-polyfill') ||
    norm.includes('/web/styles/') ||
    norm.endsWith('/web/shell/native.ts') ||
    norm.includes('/web/i18n/')
  );
}

type ModuleInfoOf = (id: string) => { importers: readonly string[]; dynamicImporters: readonly string[] } | null;

/** Whether the module `entry` (a path ending) loads `id`, statically or, with `lazily`, also through import(). */
function loadedBy(id: string, entry: string, getModuleInfo: ModuleInfoOf, lazily: boolean): boolean {
  const seen = new Set<string>();
  const pending = [id];
  while (pending.length) {
    const m = pending.pop()!;
    if (seen.has(m)) continue;
    seen.add(m);
    if (m.split(sep).join('/').endsWith(entry)) return true;
    const info = getModuleInfo(m);
    if (!info) continue;
    pending.push(...info.importers, ...(lazily ? info.dynamicImporters : []));
  }
  return false;
}

/**
 * Chunk of a module: "globals" for what both pages load, "icons" for the
 * icons that only screens opened later draw (one small chunk rather than a
 * request per icon), and otherwise the bundler's own choice: the main chunk
 * for the frame and the home screen, a chunk per screen for the rest.
 */
function chunkOf(id: string, getModuleInfo: ModuleInfoOf): string | undefined {
  const updater = '/web/update/updater.tsx';
  const main = '/web/shell/main.tsx';
  if (isShared(id)) return 'globals';
  if (loadedBy(id, updater, getModuleInfo, false) && loadedBy(id, main, getModuleInfo, true)) return 'globals';
  const norm = id.split(sep).join('/');
  if (/\/node_modules\/lucide-solid\/.*\/icons\//.test(norm) && !loadedBy(id, main, getModuleInfo, false)) return 'icons';
  return undefined;
}

export default defineConfig({
  root,
  customLogger: logger,
  publicDir: resolve(root, 'public'),
  plugins: [solid(), tailwindcss(), embeddedFont(), preloadFirstScreenFonts(), tablesAsJson()],
  build: {
    outDir: resolve(root, 'dist'),
    emptyOutDir: true,
    target: 'es2022',
    cssCodeSplit: false,
    rollupOptions: {
      input: {
        main: resolve(root, 'index.html'),
        updater: resolve(root, 'updater.html'),
      },
      output: {
        entryFileNames: 'assets/[name]-[hash].js',
        chunkFileNames: 'assets/[name]-[hash].js',
        assetFileNames: (info) =>
          (info.names ?? []).some((n) => n.endsWith('.css')) ? 'assets/globals-[hash][extname]' : 'assets/[name]-[hash][extname]',
        manualChunks: (id, { getModuleInfo }) => chunkOf(id, getModuleInfo),
      },
    },
  },
});
