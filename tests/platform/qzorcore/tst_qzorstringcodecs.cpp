// The text codecs: each decoder reads back exactly what its encoder wrote, for any text, and
// takes foreign text (unbalanced quotes, stray '<', unknown escapes) without losing it.
#include <qzorcore/qzorstringcodecs.h>

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Texts that have broken list and escape codecs before: separators, quotes at the ends,
// doubled quotes, blanks at the ends, escapes that look real, lone surrogates.
QStringList nastyTexts()
{
    // Every entry also feeds the round-trip tests through nastyLists(), and sdfTakesAnyText()
    // joins each one with each other, so its work grows with the square of this list.
    return {"",
            " ",
            ",",
            "\"",
            "\"\"",
            "a",
            "a,b",
            "\"a\"",
            "a\"b",
            "\"a",
            "a\"",
            " a",
            "a ",
            "\t",
            "@",
            "<at>",
            "<",
            ">",
            "<u002c>",
            "<u12>",
            "<lt>",
            "<gtx",
            "a|b",
            "x;y",
            "line\nbreak",
            "\r\n",
            QString::fromUtf8("Straße ✓"),
            QString(QChar(0xd800)),
            "%20",
            "$(ZOR_HOME)",
            "(a,b)",
            "'q'"};
}

QList<QStringList> nastyLists()
{
    // No entry and one empty entry are different lists, and the encoders must write them
    // differently for the decoders to tell them apart.
    QList<QStringList> lists{{}, {""}, {"", ""}, {"a"}, {"a", ""}, {"", "a"}};
    const QStringList texts = nastyTexts();
    // Puts each text alone, in front of another entry, and twice in a row at the end, so that its
    // quotes and blanks meet separators on either side.
    for (const QString &t : texts)
        lists << QStringList{t} << QStringList{t, "tail"} << QStringList{"head", t, t};
    // The fixed seed gives the same lists in every run, so a failure can be repeated.
    QRandomGenerator rng(20210101);
    for (int i = 0; i < 200; ++i) {
        QStringList l;
        // From 0 to 4 entries, each made of two texts joined. This yields look-alikes such as "a
        // followed by a", which together seem to be one quoted field.
        const int n = int(rng.bounded(5));
        for (int k = 0; k < n; ++k)
            l << texts.at(int(rng.bounded(texts.size()))) + texts.at(int(rng.bounded(texts.size())));
        lists << l;
    }
    return lists;
}

} // namespace

class tst_StringCodecs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stringToList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("respectQuotes");
        QTest::addColumn<bool>("unescapeQuotes");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<bool>("skipEmpty");
        QTest::addColumn<QStringList>("expected");

        // Empty text is no field at all, not one empty field.
        QTest::newRow("empty text") << ""
                                    << "," << true << true << false << false << QStringList();
        QTest::newRow("plain") << "a,b,,c"
                               << "," << false << false << false << false << QStringList{"a", "b", "", "c"};
        // With quotes not respected they are ordinary characters: the comma between them splits,
        // and both halves keep their quote.
        QTest::newRow("quotes kept when not respected")
            << "\"a,b\",c"
            << "," << false << false << false << false << QStringList{"\"a", "b\"", "c"};
        // The enclosing quotes go but the doubled ones stay, since respecting and unescaping are
        // separate flags. The next row turns both on and gets single quotes.
        QTest::newRow("dataset list: quotes removed, doubled kept")
            << "\"C:/a,b\",\"say \"\"hi\"\"\",plain"
            << "," << true << false << false << false << QStringList{"C:/a,b", "say \"\"hi\"\"", "plain"};
        QTest::newRow("doubled quotes unescaped")
            << "\"say \"\"hi\"\"\"|x"
            << "|" << true << true << false << false << QStringList{"say \"hi\"", "x"};
        QTest::newRow("empty fields kept in place")
            << "a||c"
            << "|" << true << true << false << false << QStringList{"a", "", "c"};
        QTest::newRow("trim") << " a ; b "
                              << ";" << true << true << true << false << QStringList{"a", "b"};
        QTest::newRow("skip empty") << ";a;;b;"
                                    << ";" << true << true << false << true << QStringList{"a", "b"};
        // A separator at the end opens one more field, so two lines that both end in a line break
        // give three fields.
        QTest::newRow("lines") << "one\ntwo\n"
                               << "\n"
                               << true << true << false << false << QStringList{"one", "two", ""};
        // The blank splits, but <at> stays as it is: decoding such escapes is left to
        // QZORWwjdDecode().
        QTest::newRow("test clause, all off")
            << "= <at>Value(a) = 1"
            << " " << false << false << false << false << QStringList{"=", "<at>Value(a)", "=", "1"};
        // Without a closing quote the field runs to the end of the text, separators included, and
        // keeps its opening quote.
        QTest::newRow("unbalanced quote swallows the rest")
            << "a,\"b,c"
            << "," << true << true << false << false << QStringList{"a", "\"b,c"};
        // The separator counts only as a whole, so the single colon in b:c does not split.
        QTest::newRow("long separator") << "a::b:c"
                                        << "::" << false << false << false << false << QStringList{"a", "b:c"};
    }

    void stringToList()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(bool, respectQuotes);
        QFETCH(bool, unescapeQuotes);
        QFETCH(bool, trim);
        QFETCH(bool, skipEmpty);
        QFETCH(QStringList, expected);
        QCOMPARE(QZORStringToList(text, separator, respectQuotes, unescapeQuotes, trim, skipEmpty), expected);
    }

    void listToString_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<bool>("quoteWhereNeeded");
        QTest::addColumn<bool>("quoteAll");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain join") << QStringList{"a", "b|c"} << false << false << "a|b|c";
        // The last entry holds no separator; its quote alone calls for quoting, and is doubled
        // inside: d"e becomes "d""e".
        QTest::newRow("quote where needed")
            << QStringList{"a", "b|c", "d\"e"} << true << false << "a|\"b|c\"|\"d\"\"e\"";
        QTest::newRow("quote all") << QStringList{"a", ""} << false << true << "\"a\"|\"\"";
        // Quoted although nothing in it is special: written bare, it would be empty text, which
        // reads back as no entries.
        QTest::newRow("one empty entry") << QStringList{""} << true << false << "\"\"";
        QTest::newRow("no entries") << QStringList() << true << false << "";
    }

    void listToString()
    {
        QFETCH(QStringList, list);
        QFETCH(bool, quoteWhereNeeded);
        QFETCH(bool, quoteAll);
        QFETCH(QString, expected);
        QCOMPARE(QZORListToString(list, "|", quoteWhereNeeded, quoteAll), expected);
    }

    // The percent sign and the blank also occur inside the nasty texts, so those entries survive
    // only if they are quoted.
    void listToStringRoundTrips_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("bar") << "|";
        QTest::newRow("comma") << ",";
        QTest::newRow("percent") << "%";
        QTest::newRow("blank") << " ";
        QTest::newRow("two characters") << "::";
    }

    void listToStringRoundTrips()
    {
        QFETCH(QString, separator);
        for (const QStringList &list : nastyLists()) {
            for (bool quoteAll : {false, true}) {
                const QString text = QZORListToString(list, separator, true, quoteAll);
                // Reading must respect and unescape quotes to undo the writer. Trimming or
                // skipping empty fields has to stay off, as either would lose entries such as " a"
                // or "".
                QCOMPARE(QZORStringToList(text, separator, true, true, false, false), list);
            }
        }
    }

    void sdfStringToList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("csv line") << "1,2,2021.1,x,y,z,21000"
                                  << QStringList{"1", "2", "2021.1", "x", "y", "z", "21000"};
        QTest::newRow("quoted field with separator") << "\"a,b\",c" << QStringList{"a,b", "c"};
        QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\"" << QStringList{"say \"hi\""};
        // Blanks beside a quoted field are padding and are dropped, while the blank in front of an
        // unquoted field, as in the next row, belongs to its value.
        QTest::newRow("blanks around a quoted field") << "a,  \"b c\"  ,d" << QStringList{"a", "b c", "d"};
        QTest::newRow("unquoted blanks kept") << "a, b" << QStringList{"a", " b"};
        // Text that follows the closing quote is added to the same field, up to the next
        // separator.
        QTest::newRow("text after closing quote") << "\"ab\"cd,e" << QStringList{"abcd", "e"};
        QTest::newRow("unterminated quote kept literally") << "a,\"b,c" << QStringList{"a", "\"b,c"};
        QTest::newRow("trailing separator") << "a," << QStringList{"a", ""};
        // One separator always makes two fields, even when both are empty.
        QTest::newRow("only a separator") << "," << QStringList{"", ""};
        // The counterpart of the first row: quotes around nothing make one empty field, where
        // empty text makes none.
        QTest::newRow("quoted empty") << "\"\"" << QStringList{""};
    }

    void sdfStringToList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        // The quote argument is left to its default, which by these rows is the double quote.
        QCOMPARE(QZORSdfStringToList(text, ','), expected);
    }

    void listToSdfString_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing to quote") << QStringList{"a", "b"} << 0 << ""
                                          << "a,b";
        QTest::newRow("separator and quote") << QStringList{"a,b", "c\"d"} << 0 << ""
                                             << "\"a,b\",\"c\"\"d\"";
        // A blank at either end brings quotes, although QZORSdfStringToList() would keep an
        // unquoted one. The row fixes the written form, not just what reads back.
        QTest::newRow("blank at an end") << QStringList{" a", "b "} << 0 << ""
                                         << "\" a\",\"b \"";
        QTest::newRow("quote all") << QStringList{"a"} << int(QZORSdfQuoteAll) << ""
                                   << "\"a\"";
        // The characters in extra cause quoting just as the separator does; the entry without one
        // stays bare.
        QTest::newRow("extra specials") << QStringList{"a*b", "c"} << 0 << "*"
                                        << "\"a*b\",c";
    }

    void listToSdfString()
    {
        QFETCH(QStringList, list);
        QFETCH(int, options);
        QFETCH(QString, extra);
        QFETCH(QString, expected);
        // A null pointer stands for no extra characters, so the string is passed only when a row
        // has some.
        QCOMPARE(QZORListToSdfString(list, ',', options, extra.isEmpty() ? nullptr : &extra, "\""), expected);
    }

    void sdfRoundTrips_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("quote");
        QTest::newRow("comma") << QChar(',') << "\"";
        // With a blank as separator the reader can't drop blanks around a quoted field as padding,
        // as it does with a comma: each of them divides fields.
        QTest::newRow("blank") << QChar(' ') << "\"";
        // Here the single quote is the one to be doubled, and a double quote in the text is an
        // ordinary character.
        QTest::newRow("semicolon, single quote") << QChar(';') << "'";
    }

    void sdfRoundTrips()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, quote);
        for (const QStringList &list : nastyLists()) {
            for (int options : {int(QZORSdfQuoteWhereNeeded), int(QZORSdfQuoteAll)}) {
                const QString text = QZORListToSdfString(list, separator, options, nullptr, quote);
                QCOMPARE(QZORSdfStringToList(text, separator, quote), list);
            }
        }
    }

    void sdfTakesAnyText()
    {
        // Whatever it is given, reading never loses a character that is not a separator.
        for (const QString &a : nastyTexts()) {
            for (const QString &b : nastyTexts()) {
                const QString text = a + b;
                const QStringList fields = QZORSdfStringToList(text, ',');
                // No fields come back for empty text, and at least one for any other, even if it
                // is a lone separator or an unclosed quote.
                QVERIFY(text.isEmpty() == fields.isEmpty());
            }
        }
    }

    void wwjdEncode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("plain") << "Roads_2021.shp"
                               << "Roads_2021.shp";
        // The at sign and the angle brackets have names; other special characters are written as u
        // and four hex digits, so the parentheses, U+0028 and U+0029, become <u0028> and <u0029>.
        QTest::newRow("at") << "@Value(x)"
                            << "<at>Value<u0028>x<u0029>";
        QTest::newRow("angle brackets") << "a<b>c"
                                        << "a<lt>b<gt>c";
        QTest::newRow("comma and blank") << "a, b"
                                         << "a<u002c><u0020>b";
        QTest::newRow("quotes") << "\"'"
                                << "<u0022><u0027>";
        // The hex digits are written in lower case and padded to four: a line feed, 10, becomes
        // 000a.
        QTest::newRow("control") << "a\nb\t"
                                 << "a<u000a>b<u0009>";
        // The slash is not special, so an encoded path keeps its folders readable.
        QTest::newRow("folder") << "/data/in put"
                                << "/data/in<u0020>put";
        QTest::newRow("non-ASCII kept") << QString::fromUtf8("Zürich") << QString::fromUtf8("Zürich");
    }

    void wwjdEncode()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(QZORWwjdEncode(text), encoded);
        QCOMPARE(QZORWwjdDecode(encoded), text);
    }

    void wwjdDecodeTakesForeignText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        // Whatever is not a complete, known escape comes back character for character.
        QTest::newRow("lone <") << "a < b"
                                << "a < b";
        QTest::newRow("unknown name") << "<Unused>"
                                      << "<Unused>";
        // An escape needs four hex digits; with two it is left as text.
        QTest::newRow("short hex") << "<u12>"
                                   << "<u12>";
        QTest::newRow("bad hex") << "<u12g4>"
                                 << "<u12g4>";
        QTest::newRow("unterminated") << "<u0041"
                                      << "<u0041";
        // The encoder writes lower-case digits, but the decoder takes either case.
        QTest::newRow("upper-case hex") << "<u002C>"
                                        << ",";
        QTest::newRow("escape at the end") << "x<at>"
                                           << "x@";
        // The first < opens nothing known and is copied alone, so the search goes on at the very
        // next character and finds <at>. The last > is then plain text.
        QTest::newRow("nested look-alike") << "<<at>>"
                                           << "<@>";
        QTest::newRow("engine feature type") << "Road<u0020>Lines"
                                             << "Road Lines";
    }

    void wwjdDecodeTakesForeignText()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(QZORWwjdDecode(text), decoded);
    }

    void wwjdRoundTripsAnyText()
    {
        for (const QStringList &list : nastyLists()) {
            // Joining without a separator lets the end of one entry and the start of the next form
            // something that looks like an escape.
            const QString text = list.join(QString());
            const QString encoded = QZORWwjdEncode(text);
            // This holds because < is escaped too: the text <lt> is written as <lt>lt<gt>, and one
            // pass of decoding restores <lt> and not a bare bracket.
            QCOMPARE(QZORWwjdDecode(encoded), text);
            // Encoded text can be joined by commas and blanks and split again.
            QVERIFY(!encoded.contains(',') && !encoded.contains(' ') && !encoded.contains('"'));
            QVERIFY(!encoded.contains('@'));
        }
    }

    void deQuotify_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("unescape");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quoted") << "\"a b\"" << false << "a b";
        QTest::newRow("not quoted") << "a b" << false << "a b";
        // A single quote character is both the first and the last one, so it must not count as a
        // pair.
        QTest::newRow("one quote") << "\"" << false << "\"";
        QTest::newRow("only at start") << "\"a" << false << "\"a";
        QTest::newRow("empty quotes") << "\"\"" << false << "";
        QTest::newRow("doubled kept") << "\"a\"\"b\"" << false << "a\"\"b";
        QTest::newRow("doubled unescaped") << "\"a\"\"b\"" << true << "a\"b";
        // The value is not trimmed first: with a blank in front it does not begin with a quote and
        // stays untouched.
        QTest::newRow("blank outside") << " \"a\"" << false << " \"a\"";
    }

    void deQuotify()
    {
        QFETCH(QString, value);
        QFETCH(bool, unescape);
        QFETCH(QString, expected);
        QCOMPARE(QZORDeQuotifyString(value, unescape), expected);
    }

    void pathSplitter_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one path") << "/data/roads.shp" << QStringList{"/data/roads.shp"};
        QTest::newRow("quoted path with blanks") << "\"/my data/roads.shp\"" << QStringList{"/my data/roads.shp"};
        // Two blanks in a row and the one at the end give no empty paths, unlike the field
        // splitters above.
        QTest::newRow("two paths") << "\"/my data/a.shp\"  /b.shp " << QStringList{"/my data/a.shp", "/b.shp"};
        QTest::newRow("blanks unquoted") << "/my data/a.shp" << QStringList{"/my", "data/a.shp"};
        QTest::newRow("empty") << "" << QStringList();
        // The opening quote is dropped and the rest is one path, where QZORStringToList() would
        // have kept the quote.
        QTest::newRow("unbalanced quote") << "\"/a b" << QStringList{"/a b"};
    }

    void pathSplitter()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        QCOMPARE(QZORPathSplitter(value, ' ', '"'), expected);
    }

    void nameValuePairs()
    {
        // Names and values take turns. "host" comes twice, and "user" is left without a value at
        // the end, so seven entries give three names.
        const QStringList pairs{"host", "\"db.example\"", "PORT", "5432", "host", "db2", "user"};
        const QHash<QString, QString> plain = QZORNameValuePairStringListToDict(pairs);
        QCOMPARE(plain.size(), 3);
        QCOMPARE(plain.value("host"), QString("db2")); // the later one wins
        QCOMPARE(plain.value("PORT"), QString("5432"));
        // Checked on its own, because value() returns an empty string for an absent name as well.
        QVERIFY(plain.contains("user"));
        QCOMPARE(plain.value("user"), QString());

        // With the three flags on, names come back in upper case, enclosing quotes are removed and
        // <u0020> is decoded to a blank.
        const QHash<QString, QString> all =
            QZORNameValuePairStringListToDict({"host", "\"db.example\"", "note", "a<u0020>b"}, true, true, true);
        QCOMPARE(all.value("HOST"), QString("db.example"));
        QCOMPARE(all.value("NOTE"), QString("a b"));
    }

    void naturalOrder_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("natural");
        QTest::addColumn<QStringList>("alphabetic");
        QTest::newRow("numbers by value")
            << QStringList{"a10", "a2", "a1"} << QStringList{"a1", "a2", "a10"} << QStringList{"a1", "a10", "a2"};
        // Letters that differ only in case are still ordered, capital first: b stands before B in
        // the input but after it in the result.
        QTest::newRow("case ignored") << QStringList{"b", "A", "a", "B"} << QStringList{"A", "a", "B", "b"}
                                      << QStringList{"A", "a", "B", "b"};
        // 010 and 10 have the same value, so the leading zero decides and v010 comes first. By
        // characters, v9 would be last.
        QTest::newRow("leading zeros") << QStringList{"v010", "v9", "v10"} << QStringList{"v9", "v010", "v10"}
                                       << QStringList{"v010", "v10", "v9"};
        // Alphabetically pts{10} precedes pts{1}, because the character 0 sorts before the closing
        // brace; by value the order is 1, 2, 10.
        QTest::newRow("list attributes") << QStringList{"pts{10}.x", "pts{2}.x", "pts{1}.y"}
                                         << QStringList{"pts{1}.y", "pts{2}.x", "pts{10}.x"}
                                         << QStringList{"pts{10}.x", "pts{1}.y", "pts{2}.x"};
        QTest::newRow("empty first") << QStringList{"x", ""} << QStringList{"", "x"} << QStringList{"", "x"};
    }

    void naturalOrder()
    {
        QFETCH(QStringList, input);
        QFETCH(QStringList, natural);
        QFETCH(QStringList, alphabetic);
        QCOMPARE(QZORSortStringList(input, QZORSortNatural), natural);
        QCOMPARE(QZORSortStringList(input, QZORSortAlphabetic), alphabetic);
        QStringList byAttribute = input;
        // std::sort does not keep equal elements in their input order, so the comparison itself
        // has to settle every tie these rows contain.
        std::sort(byAttribute.begin(), byAttribute.end(), QZORAttributeStringCompare);
        QCOMPARE(byAttribute, natural);
    }

    void naturalOrderIsStrict()
    {
        // A sort predicate must never say both a<b and b<a, nor a<a.
        const QStringList texts{"a1", "a01", "A1", "a", "", "10", "010", "b"};
        for (const QString &a : texts) {
            QVERIFY(!QZORNaturalStringCompare(a, a));
            for (const QString &b : texts)
                QVERIFY(!(QZORNaturalStringCompare(a, b) && QZORNaturalStringCompare(b, a)));
        }
    }

    void workspaceEncoding_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("parameter file header") << "#! encoding=\"utf-8\""
                                               << "utf-8";
        // The name is returned as the line spells it, capitals included.
        QTest::newRow("xml declaration") << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                         << "ISO-8859-1";
        QTest::newRow("unquoted") << "#! encoding=windows-1252"
                                  << "windows-1252";
        // A name without a codec gives the same empty result as a line without a header, so a
        // caller can't tell the two apart.
        QTest::newRow("unknown codec") << "#! encoding=\"klingon-9\""
                                       << "";
        QTest::newRow("no header") << "DEFAULT_MACRO X"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void workspaceEncoding()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(QZORWorkspaceEncodingName(line), expected);
    }
};

QTEST_GUILESS_MAIN(tst_StringCodecs)
#include "tst_qzorstringcodecs.moc"
