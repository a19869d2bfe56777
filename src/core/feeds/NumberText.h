#pragma once

#include "core/feeds/FeedValues.h"

#include <QStringView>
#include <array>

// A feed's number field in the record's form, written into a buffer of its own: what FeedValues::decimal or
// FeedValues::magnitude give for FeedValues::number(field). Plain decimals, nearly every field of a feed,
// are classified character by character and written digit by digit; anything else goes through FeedValues.
class NumberText
{
public:
    enum Form { Decimal, Magnitude };

    // False (the text left as it was) when the field is no number.
    bool write(QStringView field, Form form);
    // Valid until the next write, and while the field's characters live: a text the same as the start of the
    // field is a view of the field.
    QStringView text() const { return m_view; }

private:
    // False when the field is not "[+-]digits[.digits]" of at most 15 digits, or its magnitude is too large
    // for the short way. Sets the view itself.
    Q_NEVER_INLINE bool writePlain(QStringView field, Form form);
    // The general way, through FeedValues; kept out of line, so that the short way stays small.
    Q_NEVER_INLINE bool writeRead(QStringView field, Form form);
    // The view of the field when the written text is the same as its start, else of the buffer.
    void viewIfSameStart(QStringView field);

    std::array<char16_t, FeedValues::kTextCapacity> m_text;
    qsizetype m_size = 0;
    QStringView m_view;
};
