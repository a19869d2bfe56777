#pragma once

#include <QByteArray>

// Gzip streams of zero bytes for hostile-server tests, built a piece at a time: the test never holds what
// they inflate to.
namespace GzipPieces {

// A whole gzip stream (trailer included) of size zero bytes.
QByteArray zeros(qint64 size);

// The start of a gzip stream of zeros that never ends, and a piece that may follow it any number of times;
// start and each piece inflate to 1 MiB.
struct Endless
{
    QByteArray start;
    QByteArray repeat;
};
Endless endlessZeros();

} // namespace GzipPieces
