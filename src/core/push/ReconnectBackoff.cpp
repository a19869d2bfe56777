#include "core/push/ReconnectBackoff.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

ReconnectBackoff::ReconnectBackoff(int firstMs, int lastMs, Random random)
    : m_firstMs(std::max(1, firstMs)), m_lastMs(std::max(m_firstMs, lastMs)), m_random(std::move(random))
{
    if (!m_random)
        m_random = [] { return QRandomGenerator::global()->generateDouble(); };
}

int ReconnectBackoff::delayMs(int attempt, double r, int firstMs, int lastMs)
{
    firstMs = std::max(1, firstMs);
    lastMs = std::max(firstMs, lastMs);
    // Past 2^30 every nominal wait is the last one anyway.
    const double nominal = std::min(double(lastMs), double(firstMs) * std::ldexp(1.0, std::clamp(attempt, 0, 30)));
    const double share = std::isfinite(r) ? std::clamp(r, 0.0, 1.0) : 1.0;
    const double wait = nominal * (0.5 + 0.5 * share);
    return int(std::clamp(std::round(wait), double(firstMs), double(lastMs)));
}

int ReconnectBackoff::next()
{
    const int wait = delayMs(m_attempt, m_random(), m_firstMs, m_lastMs);
    if (m_attempt < 64)
        ++m_attempt;
    return wait;
}
