#pragma once

#include <QDeadlineTimer>
#include <QTest>
#include <functional>
#include <optional>

// Tests: what an asynchronous call hands to its callback, waited for with a limit.
template <typename T>
class Await
{
public:
    std::function<void(const T &)> done()
    {
        return [this](const T &value) {
            m_value = value;
            ++m_calls;
        };
    }
    // A callback without a value.
    std::function<void()> signal()
    {
        return [this] {
            m_value = T();
            ++m_calls;
        };
    }
    // True once the callback has run, false when limitMs passed first.
    bool wait(int limitMs = 10000)
    {
        QDeadlineTimer deadline(limitMs);
        while (!m_value && !deadline.hasExpired())
            QTest::qWait(5);
        return m_value.has_value();
    }
    // Waited for, then the value (a default one when none came).
    T value(int limitMs = 10000)
    {
        wait(limitMs);
        return m_value.value_or(T());
    }
    bool arrived() const { return m_value.has_value(); }
    int calls() const { return m_calls; }

private:
    std::optional<T> m_value;
    int m_calls = 0;
};
