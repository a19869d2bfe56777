#include "platform/AudioTone.h"

#include "platform/ToneSamples.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>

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

void AudioTone::pause()
{
    QEventLoop loop;
    QTimer::singleShot(1, &loop, &QEventLoop::quit);
    loop.exec();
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

void AudioTone::Beep(int frequencyHz, int durationMs)
{
    m_audible = false;
    // A tone asked for while one is playing (from an event handled meanwhile) is dropped.
    if (m_playing || durationMs <= 0 || frequencyHz <= 0)
        return;
    m_idle.stop();
    if (!openSink()) {
        m_idle.start();
        return;
    }
    m_playing = true;
    const QByteArray samples = ToneSamples::bytes(frequencyHz, durationMs);
    m_writtenUSecs += ToneSamples::sampleCount(durationMs) * 1000000 / ToneSamples::kSampleRate;
    QElapsedTimer clock;
    clock.start();
    const qint64 deadline = qint64(durationMs) + kGraceMs;
    qsizetype offset = 0;
    bool stuck = false;
    while (offset < samples.size() && !stuck) {
        const qint64 n = m_io ? m_io->write(samples.constData() + offset, samples.size() - offset) : -1;
        if (n < 0 || m_sink->error() == QAudio::FatalError) {
            stuck = true;
            break;
        }
        offset += n;
        if (offset < samples.size())
            pause();
        if (clock.elapsed() > deadline)
            stuck = true;
    }
    // Idle does not mean heard: wait until the device has taken in the whole tone.
    while (!stuck && m_sink && m_sink->processedUSecs() + kSlackUSecs < m_writtenUSecs) {
        if (m_sink->error() == QAudio::FatalError || clock.elapsed() > deadline)
            stuck = true;
        else
            pause();
    }
    m_playing = false;
    m_audible = !stuck;
    if (stuck) {
        closeSink();
        m_openFailed = true;
    }
    m_idle.start();
}
