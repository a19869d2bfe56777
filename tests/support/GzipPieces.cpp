/*
 * Compresses zeros through one zlib stream fed a mebibyte at a time, so large bodies cost little
 * memory. The flush mode given with each piece decides whether the stream goes on, can be repeated
 * or ends.
 */
#include "GzipPieces.h"

#include <zlib.h>

namespace {

constexpr int kPiece = 1024 * 1024;
constexpr int kGzipWindow = 15 + 16; // deflate with the gzip header and trailer

struct Deflater
{
    Deflater()
    {
        if (deflateInit2(&stream, 9, Z_DEFLATED, kGzipWindow, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            qFatal("deflateInit2 failed");
    }
    ~Deflater() { deflateEnd(&stream); }

    QByteArray deflate(const QByteArray &in, int flush)
    {
        QByteArray out;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        stream.avail_in = uInt(in.size());
        char buffer[16384];
        // A full buffer means zlib may hold more output, so the loop runs until a call leaves room
        // in it.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof buffer;
            const int result = ::deflate(&stream, flush);
            if (result == Z_STREAM_ERROR)
                qFatal("deflate failed");
            out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
        return out;
    }

    // Zeroed so that zlib finds null allocator pointers and uses its own.
    z_stream stream{};
};

} // namespace

QByteArray GzipPieces::zeros(qint64 size)
{
    Deflater deflater;
    const QByteArray piece(kPiece, '\0');
    QByteArray out;
    // The last piece may be shorter; a size of 0 skips the loop and still gives a complete, empty
    // stream.
    for (qint64 left = size; left > 0; left -= kPiece)
        out += deflater.deflate(left >= kPiece ? piece : QByteArray(left, '\0'), Z_NO_FLUSH);
    return out + deflater.deflate(QByteArray(), Z_FINISH);
}

GzipPieces::Endless GzipPieces::endlessZeros()
{
    // A full flush forgets what came before, so every further megabyte of zeros deflates to the same bytes.
    Deflater deflater;
    const QByteArray piece(kPiece, '\0');
    Endless endless;
    endless.start = deflater.deflate(piece, Z_FULL_FLUSH);
    endless.repeat = deflater.deflate(piece, Z_FULL_FLUSH);
    // A third piece proves that the second can be repeated; the first differs because it carries
    // the gzip header.
    if (deflater.deflate(piece, Z_FULL_FLUSH) != endless.repeat)
        qFatal("the deflated pieces differ");
    return endless;
}
