// SPDX-License-Identifier: MIT
#pragma once

#include "link/portchoice.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zentrik {

class PortResolver;

// The device file `choice` reaches, links followed, so every name of one
// writer gives the same: "3" and "COM3", a COM number and the path it is
// bound to, a link and its target. A COM number nothing answers to is its
// own "COM3". A network writer is its server's "host:port", also through a
// COM number bound to it, whether reached raw or by RFC 2217.
QString portIdentity(const PortChoice &choice, const PortResolver &resolver);

// Where --port points. tcp://HOST:PORT and rfc2217://HOST:PORT are network
// addresses; a path with a separator is a device path; then "3" or "COM3"
// (any case), 1–20, is a COM number; then the name of an existing file is a
// device path. None for anything else.
std::optional<PortChoice> parsePortOption(const QString &text);

// Two boards on one writer would garble each other's commands: the usage
// error for the first port of `ports` that reaches the same writer as an
// earlier one, whatever the route; empty when every port is a writer of its own.
QString sameWriterTwice(const QStringList &ports, const PortResolver &resolver);

}
