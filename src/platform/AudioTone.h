#pragma once

#include "core/alerts/Tone.h"

#include <QAudioDevice>
#include <QObject>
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

    // Returns when the tone has been played, or at once when there is nothing to play it on.
    void Beep(int frequencyHz, int durationMs) override;

    // Whether the last tone reached a sound device.
    bool lastToneAudible() const { return m_audible; }

private:
    bool openSink();
    void closeSink();
    // Runs the event loop for about a millisecond.
    static void pause();

    bool m_useDefault;
    QAudioDevice m_device;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_io = nullptr;
    qint64 m_writtenUSecs = 0;
    bool m_openFailed = false;
    bool m_playing = false;
    bool m_audible = false;
    QTimer m_idle;
};
