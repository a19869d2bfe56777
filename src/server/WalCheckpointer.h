#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// Copies an SQLite database's write-ahead log into the database file on a thread of its own, once a second:
// the copy ends with an fsync that, on the request thread, held every client up for tens of milliseconds
// whenever the disk was busy. The request connection then leaves checkpoints to it.
class WalCheckpointer
{
public:
    explicit WalCheckpointer(QString path);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

private:
    void run();

    const QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};
