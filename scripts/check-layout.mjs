// The floors of the native source tree, lowest first. A file may include
// files of its own folder and of any lower floor; an include that runs up,
// or sideways to another folder of the same floor, breaks the layout.
//
//   node scripts/check-layout.mjs [src-folder]
//
// Prints every offending include and exits 1; prints one summary line and
// exits 0 when the tree keeps its floors. A folder that is not in the table
// is an error too, so a new module must be given its place here (and in
// CMakeLists.txt and docs/ARCHITECTURE.md).
import { readFileSync, readdirSync, statSync, existsSync } from 'node:fs';
import { join, relative, dirname, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

// Folder (first path segment under src/) -> floor. Folders of one floor
// never include each other.
export const ANDARES = [
  ['platform'],                                  // operating-system primitives
  ['lib'],                                       // dispatcher, commands, HTTP client, cookie, addresses
  ['app_config'],                                // application configuration, policy, embedded assets
  ['version', 'presence', 'status', 'download'], // subsystems that use no other subsystem
  ['game'],                                      // game configuration, checks, launch
  ['dialogs', 'client', 'patch', 'update'],      // pickers (game folder); client, patches, self-update (download, version, game)
  ['upload'],                                    // uploads (pickers, game texts)
  ['shell'],                                     // the web-view shell: its contract and its GTK back end
  ['app'],                                       // composition root: run modes, command table, tray handlers
  ['main.cpp'],                                  // the entry point
];

const EXTENSOES = /\.(c|cc|cpp|h|hpp|inc)$/;

function andarDe(pasta) {
  const i = ANDARES.findIndex((nomes) => nomes.includes(pasta));
  return i < 0 ? undefined : i;
}

function arquivos(raiz) {
  const saida = [];
  const andar = (d) => {
    for (const nome of readdirSync(d).sort()) {
      const p = join(d, nome);
      if (statSync(p).isDirectory()) andar(p);
      else if (EXTENSOES.test(nome)) saida.push(p);
    }
  };
  andar(raiz);
  return saida;
}

// Every quoted include of the tree: {arquivo, linha, alvo} with both paths
// relative to the source folder.
function includes(raiz) {
  const lista = [];
  for (const arq of arquivos(raiz)) {
    const texto = readFileSync(arq, 'utf8').split('\n');
    texto.forEach((l, i) => {
      const m = /^\s*#\s*include\s+"([^"]+)"/.exec(l);
      if (!m) return;
      // Includes are written from src/; a name beside the file is accepted too.
      let alvo = m[1];
      if (!existsSync(join(raiz, alvo)) && existsSync(join(dirname(arq), alvo)))
        alvo = relative(raiz, join(dirname(arq), alvo));
      lista.push({ arquivo: relative(raiz, arq).split(sep).join('/'), linha: i + 1, alvo: alvo.split(sep).join('/') });
    });
  }
  return lista;
}

// The offences of the tree at `raiz`, one text each, and the number of
// includes read.
export function verificar(raiz) {
  const erros = [];
  const todos = includes(raiz);
  const desconhecidas = new Set();
  const pastaDe = (p) => p.split('/')[0];
  const nomeAndar = (i) => ANDARES[i].join('/');
  for (const arq of arquivos(raiz)) {
    const pasta = pastaDe(relative(raiz, arq).split(sep).join('/'));
    if (andarDe(pasta) === undefined && !desconhecidas.has(pasta)) {
      desconhecidas.add(pasta);
      erros.push(`src/${pasta}: folder has no floor (add it to scripts/check-layout.mjs, CMakeLists.txt and docs/ARCHITECTURE.md)`);
    }
  }
  for (const { arquivo, linha, alvo } of todos) {
    const de = pastaDe(arquivo);
    const para = pastaDe(alvo);
    if (!existsSync(join(raiz, alvo))) {
      erros.push(`src/${arquivo}:${linha}: includes "${alvo}", which is not a file under src/`);
      continue;
    }
    if (de === para) continue;
    const a = andarDe(de);
    const b = andarDe(para);
    if (a === undefined || b === undefined) continue;  // reported above
    if (b < a) continue;
    const como = b === a ? 'sideways, on the same floor' : 'up';
    erros.push(`src/${arquivo}:${linha}: includes "${alvo}": ${de} (floor ${a}: ${nomeAndar(a)}) ` +
      `may not include ${para} (floor ${b}: ${nomeAndar(b)}), ${como}`);
  }
  return { erros, lidos: todos.length };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const raiz = resolve(process.argv[2] ?? join(dirname(fileURLToPath(import.meta.url)), '..', 'src'));
  const { erros, lidos } = verificar(raiz);
  if (lidos === 0) erros.push(`${raiz}: no include found (wrong folder?)`);
  for (const e of erros) console.error(e);
  if (erros.length) {
    console.error(`layout: ${erros.length} include(s) against the floors (order: ${ANDARES.map((a) => a.join('/')).join(' < ')})`);
    process.exit(1);
  }
  console.log(`layout: ${lidos} includes keep the floors: ${ANDARES.map((a) => a.join('/')).join(' < ')}`);
}
