#!/usr/bin/env python3
"""A stand-in StatusNotifierWatcher on the session bus of DBUS_SESSION_BUS_ADDRESS.

Owns org.kde.StatusNotifierWatcher, accepts item registrations and prints one
JSON line per event on stdout: {"pronto": true} once the name is owned, then
{"item": {"bus": ..., "path": ...}} for each registered item. The first
argument, "host" or "no-host", is what IsStatusNotifierHostRegistered answers
(whether a panel that shows the items is there). SIGUSR1 makes a host
register (StatusNotifierHostRegistered), SIGUSR2 makes it leave
(StatusNotifierHostUnregistered), as when a panel starts or ends.
"""
import json
import os
import signal
import sys

from gi.repository import Gio, GLib

NOME = "org.kde.StatusNotifierWatcher"
CAMINHO = "/StatusNotifierWatcher"
XML = """<node><interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
  <signal name="StatusNotifierHostUnregistered"/>
</interface></node>"""

com_host = len(sys.argv) < 2 or sys.argv[1] != "no-host"
itens = []
mudancas = 0


def dizer(obj):
    print(json.dumps(obj), flush=True)


def chamada(conexao, remetente, caminho, interface, metodo, parametros, invocacao):
    if metodo == "RegisterStatusNotifierItem":
        servico = parametros.unpack()[0]
        # An item names either its object path (on the caller's connection)
        # or a bus name (with the protocol's default path).
        if servico.startswith("/"):
            bus, obj = remetente, servico
        else:
            bus, obj = servico, "/StatusNotifierItem"
        itens.append(bus + obj)
        conexao.emit_signal(None, CAMINHO, NOME, "StatusNotifierItemRegistered", GLib.Variant("(s)", (bus + obj,)))
        dizer({"item": {"bus": bus, "path": obj}})
        invocacao.return_value(None)
    elif metodo == "RegisterStatusNotifierHost":
        invocacao.return_value(None)
    else:
        invocacao.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", metodo)


def propriedade(conexao, remetente, caminho, interface, nome):
    if nome == "RegisteredStatusNotifierItems":
        return GLib.Variant("as", itens)
    if nome == "IsStatusNotifierHostRegistered":
        return GLib.Variant("b", com_host)
    if nome == "ProtocolVersion":
        return GLib.Variant("i", 0)
    return None


def main():
    conexao = Gio.DBusConnection.new_for_address_sync(
        os.environ["DBUS_SESSION_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None,
        None,
    )
    no = Gio.DBusNodeInfo.new_for_xml(XML)
    conexao.register_object(CAMINHO, no.interfaces[0], chamada, propriedade, None)
    laco = GLib.MainLoop()

    def host(presente):
        global com_host, mudancas
        com_host = presente
        mudancas += 1
        nome = "StatusNotifierHostRegistered" if presente else "StatusNotifierHostUnregistered"
        conexao.emit_signal(None, CAMINHO, NOME, nome, None)
        dizer({"host": presente, "mudanca": mudancas})
        return GLib.SOURCE_CONTINUE

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, host, True)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR2, host, False)
    Gio.bus_own_name_on_connection(
        conexao, NOME, Gio.BusNameOwnerFlags.NONE, lambda *a: dizer({"pronto": True}), lambda *a: laco.quit()
    )
    laco.run()


if __name__ == "__main__":
    main()
