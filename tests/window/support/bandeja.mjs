// A private session bus and a stand-in StatusNotifierWatcher for the tray
// tests, and the host's side of the protocol driven through `gdbus`.
import { execFile, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const aqui = dirname(fileURLToPath(import.meta.url));

// Lines of a child's stdout, each handed to the waiters until one accepts it.
function leitor(filho) {
  const linhas = [];
  const esperando = [];
  createInterface({ input: filho.stdout }).on('line', (l) => {
    linhas.push(l);
    for (const w of [...esperando]) w();
  });
  return (aceitar, ms, oque) =>
    new Promise((res, rej) => {
      let t;
      const olhar = () => {
        for (const l of linhas) {
          const v = aceitar(l);
          if (v) {
            clearTimeout(t);
            esperando.splice(esperando.indexOf(olhar), 1);
            res(v);
            return;
          }
        }
      };
      esperando.push(olhar);
      t = setTimeout(() => {
        esperando.splice(esperando.indexOf(olhar), 1);
        rej(new Error(`${oque}: nothing after ${ms} ms`));
      }, ms);
      olhar();
    });
}

// A bus daemon of its own, with no service activation (nothing else is
// started on it). Answers { endereco, parar }.
export async function iniciarBarramento() {
  const pasta = mkdtempSync(join(tmpdir(), 'corvanta-bus-'));
  const config = join(pasta, 'bus.conf');
  writeFileSync(
    config,
    `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=${join(pasta, 'bus')}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`,
  );
  const d = spawn('dbus-daemon', [`--config-file=${config}`, '--nofork', '--print-address=1'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const endereco = await leitor(d)((l) => l.trim() || null, 10000, 'dbus-daemon address');
  return {
    endereco,
    parar() {
      d.kill('SIGKILL');
      rmSync(pasta, { recursive: true, force: true });
    },
  };
}

// The stand-in watcher; `host` is what it says about a panel showing items.
export async function iniciarObservador(endereco, { host = true } = {}) {
  // Debian's own Python, where python3-gi lives (not whatever python3 PATH finds).
  const p = spawn('/usr/bin/python3', [join(aqui, 'observador_sni.py'), host ? 'host' : 'no-host'], {
    env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: endereco },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const esperar = leitor(p);
  await esperar((l) => JSON.parse(l).pronto, 10000, 'watcher name');
  // Tells the watcher to change its host and waits until it has said so.
  let mudancas = 0;
  const mudarHost = async (presente) => {
    const n = ++mudancas;
    p.kill(presente ? 'SIGUSR1' : 'SIGUSR2');
    await esperar((l) => JSON.parse(l).mudanca === n, 10000, 'host change');
  };
  return {
    // The first item that registers: { bus, path }.
    item: (ms = 20000) => esperar((l) => JSON.parse(l).item, ms, 'item registration'),
    // A panel that shows the items starts, or ends.
    hostChega: () => mudarHost(true),
    hostSai: () => mudarHost(false),
    parar: () => p.kill('SIGKILL'),
  };
}

// One method call on the bus; answers gdbus's text of the reply.
export function chamar(endereco, destino, caminho, metodo, ...args) {
  return new Promise((res, rej) =>
    execFile(
      'gdbus',
      ['call', '--address', endereco, '--dest', destino, '--object-path', caminho, '--method', metodo, '--', ...args],
      { timeout: 10000 },
      (e, out, err) => (e ? rej(new Error(`${metodo}: ${err || e.message}`)) : res(out.trim())),
    ),
  );
}

// A string, object-path or boolean property of a StatusNotifierItem.
export async function propriedadeItem(endereco, item, nome) {
  const r = await chamar(endereco, item.bus, item.path, 'org.freedesktop.DBus.Properties.Get', 'org.kde.StatusNotifierItem', nome);
  const m = /^\(<(?:objectpath )?'(.*)'>,\)$/.exec(r) || /^\(<(true|false)>,\)$/.exec(r);
  if (!m) throw new Error(`property ${nome}: unexpected reply ${r}`);
  return m[1];
}

// The item's menu as the host reads it: [{ id, rotulo }] in order.
export async function menuItem(endereco, item) {
  const caminho = await propriedadeItem(endereco, item, 'Menu');
  const r = await chamar(endereco, item.bus, caminho, 'com.canonical.dbusmenu.GetLayout', '0', '-1', '[]');
  const itens = [];
  for (const m of r.matchAll(/<\((\d+), \{([^}]*)\}/g)) {
    const rotulo = /'label': <'([^']*)'>/.exec(m[2]);
    if (rotulo) itens.push({ id: Number(m[1]), rotulo: rotulo[1] });
  }
  return { caminho, itens };
}

// Chooses a menu item as a host does when the player clicks it.
export async function clicarMenu(endereco, item, rotulo) {
  const { caminho, itens } = await menuItem(endereco, item);
  const alvo = itens.find((i) => i.rotulo === rotulo);
  if (!alvo) throw new Error(`no menu item "${rotulo}" in ${JSON.stringify(itens)}`);
  await chamar(endereco, item.bus, caminho, 'com.canonical.dbusmenu.Event', String(alvo.id), "'clicked'", '<int32 0>', '0');
}
