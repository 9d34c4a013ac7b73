// The page-side half of the bridge, injected at document start into the
// top frame of every page of the program. "__ROTULO__" becomes the window
// label (a JSON string), "__LINKS__" true or false (the opener's link
// handler).
#pragma once

namespace corvanta::gtk {

// The own-property check keeps a second injection from replacing the API. A call that resolves
// without rejecting leaves texto undefined, so JSON.parse fails and the call throws "invalid
// answer". listen registers natively before storing the handler, and its unsubscribe works only
// once. Dispatch iterates a copy, so a handler may unsubscribe during the event, and a throwing
// handler is rethrown later so the rest still run. A drag starts only when the pressed element
// itself has the attribute; a press on its children does nothing.
inline constexpr const char* SCRIPT_PONTE = R"JS((() => {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__CORVANTA__')) return;
  const canal = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.corvanta;

  // Every call carries one JSON text; the answer is {ok, valor} or {ok, erro},
  // and a refusal rejects with the plain error text. The native side sends
  // the answer as the message reply's error text (a reply value is not safe
  // to send late there), so it arrives as the message of a rejection.
  const enviar = async (mensagem) => {
    if (!canal) throw 'the native bridge is not available';
    let texto;
    try {
      await canal.postMessage(JSON.stringify(mensagem));
    } catch (e) {
      texto = e && typeof e.message === 'string' ? e.message : undefined;
    }
    let r;
    try {
      r = JSON.parse(texto);
    } catch {}
    if (!r || typeof r !== 'object' || typeof r.ok !== 'boolean') throw 'invalid answer from the native bridge';
    if (r.ok) return r.valor;
    throw r.erro;
  };

  const ouvintes = new Map();
  let proximoId = 1;
  const listen = async (evento, tratador) => {
    if (typeof tratador !== 'function') throw 'listen: the handler must be a function';
    evento = String(evento);
    await enviar({ op: 'event:listen', event: evento });
    const id = proximoId++;
    if (!ouvintes.has(evento)) ouvintes.set(evento, new Map());
    ouvintes.get(evento).set(id, tratador);
    let ativo = true;
    return () => {
      if (!ativo) return;
      ativo = false;
      const m = ouvintes.get(evento);
      if (m) {
        m.delete(id);
        if (m.size === 0) ouvintes.delete(evento);
      }
      enviar({ op: 'event:unlisten', event: evento }).catch(() => {});
    };
  };

  // Native side -> page: events to every page, one call per event.
  Object.defineProperty(window, '__CORVANTA_EVENTO__', {
    value: (evento, payload) => {
      const m = ouvintes.get(evento);
      if (!m) return;
      for (const tratador of [...m.values()]) {
        try {
          tratador({ event: evento, payload });
        } catch (e) {
          setTimeout(() => { throw e; });
        }
      }
    },
  });

  const REDIMENSIONADA = 'corvanta://window-resized';
  const op = (nome) => () => enviar({ op: nome });
  const api = Object.freeze({
    invoke: (command, args) => enviar({ op: 'invoke', cmd: String(command), args: args === undefined ? null : args }),
    listen,
    window: Object.freeze({
      minimize: op('window:minimize'),
      toggleMaximize: op('window:toggle-maximize'),
      close: op('window:close'),
      startDragging: op('window:start-dragging'),
      isMaximized: op('window:is-maximized'),
      onResized: (tratador) => listen(REDIMENSIONADA, tratador),
    }),
    app: Object.freeze({ getVersion: op('app:version') }),
    opener: Object.freeze({
      openUrl: (url) => enviar({ op: 'opener:open-url', url: String(url) }).then(() => undefined),
    }),
    label: __ROTULO__,
  });
  Object.defineProperty(window, '__CORVANTA__', { value: api, enumerable: false });

  // Drag region: a primary press on an element that itself carries the
  // attribute starts a window drag; a double press toggles maximize.
  window.addEventListener('mousedown', (e) => {
    if (e.button !== 0) return;
    const alvo = e.target;
    if (!(alvo instanceof Element) || !alvo.hasAttribute('data-corvanta-drag-region')) return;
    e.preventDefault();
    if (e.detail === 2) enviar({ op: 'window:internal-toggle-maximize' }).catch(() => {});
    else if (e.detail === 1) enviar({ op: 'window:start-dragging' }).catch(() => {});
  }, true);

  // The opener's link handler: links meant for a new window (target _blank,
  // or Ctrl/Shift held) with a web, mail or phone address go to the
  // system's handler instead of the web view.
  if (__LINKS__) {
    window.addEventListener('click', (e) => {
      if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return;
      const link = e.composedPath().find((n) => n && typeof n.nodeName === 'string' && n.nodeName.toUpperCase() === 'A');
      if (!link || typeof link.href !== 'string' || !link.href) return;
      if (!(link.target === '_blank' || e.ctrlKey || e.shiftKey)) return;
      let endereco;
      try {
        endereco = new URL(link.href, location.href);
      } catch {
        return;
      }
      if (!['http:', 'https:', 'mailto:', 'tel:'].includes(endereco.protocol)) return;
      e.preventDefault();
      enviar({ op: 'opener:open-url', url: endereco.href }).catch(() => {});
    });
  }
})();)JS";

}  // namespace corvanta::gtk
