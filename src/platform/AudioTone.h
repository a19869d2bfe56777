#pragma once

#include "core/system/Tone.h"

#include <QAudioDevice>
#include <QObject>
#include <QElapsedTimer>
#include <QTimer>

class QAudioSink;
class QIODevice;

// Tones through the sound server: 44.1 kHz mono Int16 pushed into a QAudioSink that stays open for the length
// of an alarm and closes when no tone followed for a moment. Without a sound device every tone is silent.
class AudioTone : public QObject, public Tone
{
    Q_OBJECT
public:
    // The desktop's default output, looked up when an alarm starts.
    explicit AudioTone(QObject *parent = nullptr);
    // A given output; a null device is silence.
    explicit AudioTone(const QAudioDevice &device, QObject *parent = nullptr);
    ~AudioTone() override;

    // Starts the tone and returns; played runs when the device has taken in the whole tone, or from the event
    // loop at once when there is nothing to play it on.
    void beep(int frequencyHz, int durationMs, std::function<void()> played) override;

    // Whether the last tone reached a sound device.
    bool lastToneAudible() const { return m_audible; }

private:
    bool openSink();
    void closeSink();
    // One look at the device: more samples written, or the tone found heard or stuck.
    void poll();
    void finish(bool stuck);
    void later(std::function<void()> played);

    bool m_useDefault;
    QAudioDevice m_device;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_io = nullptr;
    qint64 m_writtenUSecs = 0;
    bool m_openFailed = false;
    bool m_playing = false;
    bool m_audible = false;
    QTimer m_idle;
    // While a tone plays: the rest of its samples, how far they went, and whom to tell at the end.
    QTimer m_poll;
    QByteArray m_samples;
    qsizetype m_offset = 0;
    QElapsedTimer m_clock;
    qint64 m_deadline = 0;
    std::function<void()> m_played;
};
