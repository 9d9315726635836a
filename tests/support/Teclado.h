#pragma once
#include <QString>
#include <QTest>

// Types a text into a widget key by key; unlike QTest::keyClicks it also
// takes letters outside ASCII (á, ñ, ü...).
inline void teclea(QWidget* destino, const QString& texto)
{
    for (const QChar c : texto) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(destino, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, destino, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
