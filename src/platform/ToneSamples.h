#pragma once

#include <QByteArray>
#include <QVector>

// The samples of one sine tone, mono signed 16 bit, with short fades at both ends so the tones do not click.
class ToneSamples
{
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kFadeMs = 2;
    static constexpr double kAmplitude = 0.5;

    // round(rate × ms / 1000) samples; none for a length of 0 or less or a frequency of 0 or less.
    static QVector<qint16> generate(int frequencyHz, int durationMs, int sampleRate = kSampleRate);
    // The same samples as bytes in the machine's order (what an Int16 audio format expects), ready for the audio device.
    static QByteArray bytes(int frequencyHz, int durationMs, int sampleRate = kSampleRate);
    static qint64 sampleCount(int durationMs, int sampleRate = kSampleRate);
};
