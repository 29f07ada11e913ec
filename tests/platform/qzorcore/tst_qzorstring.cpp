/*
 * Checks that text turns into bytes under a chosen codec and comes back unchanged, alone or in an
 * array, and that a process has one session whichever thread asks. The string cases work on local
 * objects. The session case lets four threads collect their pointers under a mutex and joins them
 * before comparing, also with the process-wide QZORCore::gSession.
 */
#include <QTextCodec>
#include <QtTest>
#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>
#include <zor/izorsession.h>

class tst_QZORString : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codecsShapeTheBytes()
    {
        const QString text = QStringLiteral("Zürich");
        QCOMPARE(QZORString(text, QZORString::utf8Codec()).bytes(), text.toUtf8());
        QZORString latin(text, QTextCodec::codecForName("ISO-8859-1"));
        // The ü is one byte in ISO-8859-1, so length() gives 6; in UTF-8 the same text takes 7.
        QCOMPARE(latin.length(), 6u);
        QCOMPARE(latin.toQString(), text);
        latin.convertToEncoding(QZORString::utf8Codec());
        QCOMPARE(latin.bytes(), text.toUtf8());
        QCOMPARE(latin.toQString(), text);
        // The engine's bytes stay a C string.
        QCOMPARE(latin.data()[latin.length()], '\0');
    }

    void arraysKeepOrderAndEncoding()
    {
        const QStringList list{"a", QStringLiteral("ß"), ""};
        QZORStringArray array(list, QZORString::utf8Codec());
        QCOMPARE(array.entries(), 3u);
        QCOMPARE(QByteArray(array.elementAt(1)), QStringLiteral("ß").toUtf8());
        // An index equal to the count gives a null pointer.
        QCOMPARE(array.elementAt(3), nullptr);
        array.append(QStringLiteral("d"));
        QCOMPARE(array.toStringList(), list + QStringList{"d"});
    }

    void oneSessionPerProcessFromAnyThread()
    {
        QList<IZORSession *> seen;
        QMutex mutex;
        QList<QThread *> threads;
        for (int i = 0; i < 4; ++i) {
            threads << QThread::create([&] {
                IZORSession *s = QZORGetSession();
                QMutexLocker locker(&mutex);
                seen << s;
            });
            threads.last()->start();
        }
        for (QThread *t : threads) {
            // Joined before the checks below read the list without the mutex.
            t->wait();
            delete t;
        }
        QVERIFY(seen.first());
        QCOMPARE(seen.count(seen.first()), 4);
        QCOMPARE(QZORCore::gSession, seen.first());
        QCOMPARE(QByteArray(QZORGetSession()->getSessionName()), QByteArray("ZOR"));
    }
};

QTEST_GUILESS_MAIN(tst_QZORString)
#include "tst_qzorstring.moc"
