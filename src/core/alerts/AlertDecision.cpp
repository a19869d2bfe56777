#include "core/alerts/AlertDecision.h"

#include "core/alerts/GeoDistance.h"
#include "core/settings/TextNumber.h"

namespace {

QString magnitudeText(float m)
{
    return QStringLiteral("M ") + TextNumber::single(m);
}

AlertDecision::Verdict verdict(bool alert, AlertDecision::Reason reason, std::optional<double> km, QString text)
{
    return AlertDecision::Verdict{alert, reason, km, std::move(text)};
}

} // namespace

AlertDecision::Verdict AlertDecision::decide(const Event &event, const Rules &rules)
{
    using R = Reason;
    std::optional<double> km;
    if (rules.home && event.position)
        km = GeoDistance::between(*rules.home, *event.position).metres / 1000.0;

    if (!rules.everyNew && !event.newest)
        return verdict(false, R::NotNewest, km, QStringLiteral("not the newest event"));
    if (rules.everyNew && !event.newThisRefresh && !rules.repeat)
        return verdict(false, R::NotNew, km, QStringLiteral("listed in the previous refresh too"));
    if (!event.magnitude)
        return verdict(false, R::NoMagnitude, km, QStringLiteral("no magnitude"));
    const float m = *event.magnitude;
    if (m < rules.threshold)
        return verdict(false, R::BelowThreshold, km,
                       QStringLiteral("below the threshold ") + magnitudeText(rules.threshold));
    if (!rules.everyNew) {
        // The newest row only, by the old rules: it needs a position and a time after the watch began.
        if (!event.position)
            return verdict(false, R::NoPosition, km, QStringLiteral("no position"));
        if (!event.afterWatchStart)
            return verdict(false, R::BeforeWatchStart, km, QStringLiteral("before the program began watching"));
    }
    bool farButStrong = false;
    if (rules.home && rules.withinKm > 0 && !(km && *km <= rules.withinKm)) {
        if (!(rules.anywhereFrom && m >= *rules.anywhereFrom)) {
            const QString limit = QStringLiteral(" (within ") + QString::number(rules.withinKm) + QStringLiteral(" km)");
            if (!km)
                return verdict(false, R::NoPosition, km, QStringLiteral("no position to measure from home") + limit);
            return verdict(false, R::TooFar, km,
                           QString::number(qRound64(*km)) + QStringLiteral(" km from home") + limit);
        }
        farButStrong = true;
    }
    if (event.alreadyAlerted) {
        if (!rules.repeat)
            return verdict(false, R::AlreadyAlerted, km, QStringLiteral("alerted before"));
        return verdict(true, R::AlertAgain, km, QStringLiteral("alerted again: repeat at every refresh"));
    }
    if (farButStrong)
        return verdict(true, R::AlertFarButStrong, km,
                       QStringLiteral("far from home, at or above ") + magnitudeText(*rules.anywhereFrom));
    return verdict(true, R::Alert, km, QStringLiteral("at or above ") + magnitudeText(rules.threshold));
}
