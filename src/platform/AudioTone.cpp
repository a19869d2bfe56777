#include "platform/AudioTone.h"

#include "platform/ToneSamples.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <utility>

namespace {
// How long the sink stays open after a tone: an alarm's tones follow each other much faster.
constexpr int kIdleCloseMs = 500;
// How long past its own length a tone may take before the device counts as stuck.
constexpr int kGraceMs = 1000;
// The device's count of processed time may round differently from ours.
constexpr qint64 kSlackUSecs = 1000;
} // namespace

AudioTone::AudioTone(QObject *parent) : QObject(parent), m_useDefault(true)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(kIdleCloseMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        closeSink();
        // The next alarm tries the device again.
        m_openFailed = false;
    });
    // The device is looked at about every millisecond while a tone plays.
    m_poll.setInterval(1);
    connect(&m_poll, &QTimer::timeout, this, &AudioTone::poll);
}

AudioTone::AudioTone(const QAudioDevice &device, QObject *parent) : AudioTone(parent)
{
    m_useDefault = false;
    m_device = device;
}

AudioTone::~AudioTone()
{
    closeSink();
}

void AudioTone::later(std::function<void()> played)
{
    if (played)
        QTimer::singleShot(0, this, std::move(played));
}

bool AudioTone::openSink()
{
    if (m_sink)
        return true;
    if (m_openFailed)
        return false;
    const QAudioDevice device = m_useDefault ? QMediaDevices::defaultAudioOutput() : m_device;
    QAudioFormat format;
    format.setSampleRate(ToneSamples::kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isNull() || !device.isFormatSupported(format)) {
        m_openFailed = true;
        return false;
    }
    m_sink = new QAudioSink(device, format, this);
    m_io = m_sink->start();
    if (!m_io || m_sink->error() == QAudio::OpenError) {
        closeSink();
        m_openFailed = true;
        return false;
    }
    m_writtenUSecs = 0;
    return true;
}

void AudioTone::closeSink()
{
    if (!m_sink)
        return;
    m_sink->stop();
    delete m_sink;
    m_sink = nullptr;
    m_io = nullptr;
}

void AudioTone::beep(int frequencyHz, int durationMs, std::function<void()> played)
{
    m_audible = false;
    // A tone asked for while one is playing is dropped.
    if (m_playing || durationMs <= 0 || frequencyHz <= 0) {
        later(std::move(played));
        return;
    }
    m_idle.stop();
    if (!openSink()) {
        m_idle.start();
        later(std::move(played));
        return;
    }
    m_playing = true;
    m_played = std::move(played);
    m_samples = ToneSamples::bytes(frequencyHz, durationMs);
    m_offset = 0;
    m_writtenUSecs += ToneSamples::sampleCount(durationMs) * 1000000 / ToneSamples::kSampleRate;
    m_clock.start();
    m_deadline = qint64(durationMs) + kGraceMs;
    m_poll.start();
    poll();
}

void AudioTone::poll()
{
    if (!m_playing)
        return;
    if (m_offset < m_samples.size()) {
        const qint64 n = m_io ? m_io->write(m_samples.constData() + m_offset, m_samples.size() - m_offset) : -1;
        if (n < 0 || m_sink->error() == QAudio::FatalError) {
            finish(true);
            return;
        }
        m_offset += n;
        if (m_clock.elapsed() > m_deadline)
            finish(true);
        return;
    }
    // Idle does not mean heard: wait until the device has taken in the whole tone.
    if (!m_sink || m_sink->processedUSecs() + kSlackUSecs >= m_writtenUSecs)
        finish(false);
    else if (m_sink->error() == QAudio::FatalError || m_clock.elapsed() > m_deadline)
        finish(true);
}

void AudioTone::finish(bool stuck)
{
    m_poll.stop();
    m_playing = false;
    m_audible = !stuck;
    m_samples.clear();
    if (stuck) {
        closeSink();
        m_openFailed = true;
    }
    m_idle.start();
    later(std::exchange(m_played, {}));
}
