#pragma once

#include "core/online/Transfer.h"

#include <QHash>
#include <QStringList>

// A transfer control that answers from a table of pages, from the event loop as the real one does, and can be
// made to say it is busy.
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

private:
    // The answer to the running get(), until the event loop hands it over.
    std::optional<TransferResult> m_pending;
};
