/*
 * Builds one faded sine tone in memory: bytes() copies out what generate() computes, and
 * generate() takes both the tone's and the fade's length from sampleCount(). No state is kept
 * between calls.
 */
#include "platform/ToneSamples.h"

#include <cmath>
#include <numbers>

qint64 ToneSamples::sampleCount(int durationMs, int sampleRate)
{
    if (durationMs <= 0 || sampleRate <= 0)
        return 0;
    return std::llround(double(sampleRate) * durationMs / 1000.0);
}

QVector<qint16> ToneSamples::generate(int frequencyHz, int durationMs, int sampleRate)
{
    if (frequencyHz <= 0)
        return {};
    // At 44100 Hz a 5 ms tone has 221 samples (220.5 rounds up). Its 2 ms fade would be 88, so the
    // quarter limit, 55, applies.
    const qint64 n = sampleCount(durationMs, sampleRate);
    QVector<qint16> samples(n);
    // The fade takes at most a quarter of the tone at each end.
    const qint64 fade = qMin<qint64>(sampleCount(kFadeMs, sampleRate), n / 4);
    const double step = 2.0 * std::numbers::pi * frequencyHz / sampleRate;
    for (qint64 i = 0; i < n; ++i) {
        double gain = kAmplitude;
        if (fade > 0) {
            if (i < fade)
                gain *= double(i) / fade;
            else if (n - 1 - i < fade)
                gain *= double(n - 1 - i) / fade;
        }
        // Half amplitude peaks at 16384, well inside qint16.
        samples[i] = qint16(std::lround(32767.0 * gain * std::sin(step * double(i))));
    }
    return samples;
}

QByteArray ToneSamples::bytes(int frequencyHz, int durationMs, int sampleRate)
{
    const QVector<qint16> samples = generate(frequencyHz, durationMs, sampleRate);
    return QByteArray(reinterpret_cast<const char *>(samples.constData()), samples.size() * qsizetype(sizeof(qint16)));
}
