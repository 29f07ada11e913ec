/*
 * Checks that a QZORUnSetCursor clears the application's stack of override cursors while it lives
 * and rebuilds the stack when its scope ends. An empty stack must stay empty.
 */
#include "core/qzorunsetcursor.h"

#include <QGuiApplication>
#include <QtTest>

class tst_QZORUnSetCursor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void liftsTheWholeStackAndRestoresItInOrder()
    {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        {
            QZORUnSetCursor lifted;
            QVERIFY(!QGuiApplication::overrideCursor());
        }
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Popping the wait cursor must uncover the arrow: this proves that both levels came back
        // in their old order.
        QGuiApplication::restoreOverrideCursor();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void withoutOverrideCursorsNothingChanges()
    {
        {
            QZORUnSetCursor lifted;
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(tst_QZORUnSetCursor)
#include "tst_qzorunsetcursor.moc"
