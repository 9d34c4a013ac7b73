#!/usr/bin/python3
# A recording notification service for the real-window tests: owns
# org.freedesktop.Notifications on the session bus given in the environment,
# answers like a desktop's service, and writes one JSON line per call to
# stdout ("pronto" first, once the name is owned).
#   servidor-notificacoes.py [--markup]   --markup: announce "body-markup"
import json
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

XML = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>
"""

caps = ["body", "actions"] + (["body-markup"] if "--markup" in sys.argv else [])
proximo = [0]


def escrever(registro):
    sys.stdout.write(json.dumps(registro, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def chamada(con, remetente, caminho, interface, metodo, params, invocacao):
    if metodo == "GetCapabilities":
        escrever({"metodo": metodo})
        invocacao.return_value(GLib.Variant("(as)", (caps,)))
    elif metodo == "Notify":
        app, substitui, icone, titulo, corpo, acoes, dicas, expira = params.unpack()
        proximo[0] += 1
        escrever({"metodo": metodo, "app": app, "titulo": titulo, "corpo": corpo, "id": proximo[0]})
        invocacao.return_value(GLib.Variant("(u)", (proximo[0],)))
    elif metodo == "CloseNotification":
        escrever({"metodo": metodo, "id": params.unpack()[0]})
        invocacao.return_value(None)
    elif metodo == "GetServerInformation":
        invocacao.return_value(GLib.Variant("(ssss)", ("gravador", "corvanta-tests", "1.0", "1.2")))


def no_barramento(con, nome):
    info = Gio.DBusNodeInfo.new_for_xml(XML)
    con.register_object("/org/freedesktop/Notifications", info.interfaces[0], chamada, None, None)


laco = GLib.MainLoop()
Gio.bus_own_name(
    Gio.BusType.SESSION,
    "org.freedesktop.Notifications",
    Gio.BusNameOwnerFlags.NONE,
    no_barramento,
    lambda con, nome: escrever({"pronto": True}),
    lambda con, nome: (escrever({"erro": "nome perdido"}), laco.quit()),
)
laco.run()
