#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

class ProgramParts;

// The event rows and file texts the store tests share.
class StoreRows
{
public:
    // Puts the rows into the event table, in the quake-list layout.
    static void fill(ProgramParts &m, const QList<QStringList> &rows);
    // The lines as a file holds them: UTF-8, each ended by CR LF.
    static QByteArray fileOf(const QStringList &lines);
};
