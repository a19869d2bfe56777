#pragma once

#include "core/system/Transfer.h"

#include <QHash>
#include <QStringList>

class Clock;

// A transfer control that answers from a table of pages, from the event loop as the real one does, and can be
// made to say it is busy. One address can follow a script of words, one per download: "ok" its page,
// "refused" a failed connection, "empty" an empty body, "broken" a page that stops the scan, "503" or "429"
// such a status, "503:300" with Retry-After 300, "429:date+1000" with an HTTP date 1000 s after the clock,
// "500:300" an error page with Retry-After. After the script the address answers its page.
class FakeTransfer : public Transfer
{
    Q_OBJECT
public:
    bool get(const QString &url) override;
    bool busy() const override;
    void cancel() override;

    QHash<QString, QString> pages;
    bool failUnknown = true;
    QStringList requests;
    // How many busy() questions answer "busy" (-1: for ever), besides an answer on its way.
    int busyAnswers = 0;
    mutable int questions = 0;
    QList<int> cancelsAtQuestion;

    QString scriptedUrl;
    QStringList script;
    const Clock *clock = nullptr; // for a Retry-After date

private:
    TransferResult answer(const QString &url);
    TransferResult scripted(const QString &url, const QString &word) const;

    // The answer to the running get(), until the event loop hands it over.
    std::optional<TransferResult> m_pending;
};
