#pragma once

#include "core/online/Transfer.h"

#include <QHash>
#include <QStringList>

// A transfer control that answers from a table of pages and can be made to stay busy.
class FakeTransfer : public Transfer
{
    Q_OBJECT
public:
    std::optional<QString> OpenURL(const QString &url) override;
    bool StillExecuting() const override;
    void Cancel() override { cancelsAtQuestion << questions; }
    QString lastError() const override { return QString(); }

    QHash<QString, QString> pages;
    bool failUnknown = true;
    QStringList requests;
    // How many StillExecuting questions answer "busy" (-1: for ever).
    int busyAnswers = 0;
    mutable int questions = 0;
    QList<int> cancelsAtQuestion;
};
