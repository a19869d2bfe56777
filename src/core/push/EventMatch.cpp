#include "core/push/EventMatch.h"

#include "core/alerts/GeoDistance.h"

#include <cmath>

namespace {

// Magnitudes come with one decimal; single precision must not turn 0.5 apart into a hair more.
constexpr float kMagnitudeSlack = 1e-4f;

} // namespace

EventMatch::Verdict EventMatch::compare(const Event &a, const Event &b)
{
    if (!a.provider.isEmpty() && a.provider == b.provider && !a.id.isEmpty() && !b.id.isEmpty())
        return a.id == b.id ? Verdict::SameId : Verdict::OtherId;
    if (!a.time.isValid() || !b.time.isValid() || !a.position || !b.position)
        return Verdict::NotComparable;
    if (std::llabs(a.time.msecsTo(b.time)) > kTimeMs)
        return Verdict::TooFarInTime;
    if (GeoDistance::between(*a.position, *b.position).metres > kDistanceKm * 1000)
        return Verdict::TooFar;
    // A side without a magnitude does not count against the match.
    if (a.magnitude && b.magnitude && std::fabs(*a.magnitude - *b.magnitude) > kMagnitude + kMagnitudeSlack)
        return Verdict::MagnitudeApart;
    return Verdict::SameOrigin;
}

bool EventMatch::same(const Event &a, const Event &b)
{
    const Verdict v = compare(a, b);
    return v == Verdict::SameId || v == Verdict::SameOrigin;
}
