#include "core/online/PageFetch.h"

#include "core/system/Transfer.h"

#include <QPointer>
#include <QTimer>
#include <memory>

namespace {

// One question of the wait; the next comes one turn of the event loop later.
void ask(QPointer<Transfer> inet, QObject *context, int n, std::shared_ptr<std::function<void(bool)>> done)
{
    QTimer::singleShot(0, context, [inet, context, n, done] {
        if (!inet)
            return;
        if (n == 20)
            inet->cancel();
        if (n == 22) {
            (*done)(false);
            return;
        }
        if (!inet->busy()) {
            (*done)(true);
            return;
        }
        ask(inet, context, n + 1, done);
    });
}

} // namespace

void PageFetch::whenIdle(Transfer &inet, QObject *context, std::function<void(bool idle)> done)
{
    ask(QPointer<Transfer>(&inet), context, 0, std::make_shared<std::function<void(bool)>>(std::move(done)));
}

void PageFetch::fetchPage(Transfer &inet, const QString &address, QObject *context,
                          std::function<void(const QString &page)> done)
{
    QPointer<Transfer> control(&inet);
    whenIdle(inet, context, [control, address, context, done = std::move(done)](bool idle) {
        if (!idle || !control) {
            done(QString());
            return;
        }
        control->fetch(address, context,
                       [done](const TransferResult &result) { done(result.body.value_or(QString())); });
    });
}
