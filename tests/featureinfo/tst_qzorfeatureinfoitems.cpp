/*
 * Checks the item classes of a feature info tree directly, with no model or view, comparing row
 * counts, row kinds, texts and role values with literal expectations. Small nodes defined here
 * exercise what the base class supplies: dummy children, ids, row kinds and fallback texts. The
 * remaining tests build geometries, features and library definitions, hand them to the real items
 * or free functions, and read back what a view would show. Tests share no member state, but the
 * log manager and the session's library are global, so a changed log level has to be put back
 * before the next test.
 */
#include "featurefixtures.h"

#include "featureinfo/items/qzorfeatureinfoabstractitem.h"
#include "featureinfo/items/qzorfeatureinfodataitem.h"
#include "featureinfo/items/qzorfeatureinfogeometryitem.h"
#include "featureinfo/items/qzorfeatureinfogeometryitem_p.h"
#include "featureinfo/items/qzorfeatureinfoshareditems_p.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"
#include "featureinfo/items/qzorgeometryitemvisitor.h"
#include "featureinfo/items/qzorgeometryitemvisitor_p.h"

#include <qzorcore/qzorstring.h>
#include <qzorlog/qzorlogmanager.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/zorgeometrycore.h>
#include <zor/izorlibrary.h>

#include <QFont>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Smallest concrete node. It answers as little as possible itself, so most of what the tests read
// from it comes from the base class.
class Rows : public QZORFeatureInfoAbstractItemWithDummyChild
{
public:
    explicit Rows(int rows) : QZORFeatureInfoAbstractItemWithDummyChild(nullptr)
    {
        for (int i = 0; i < rows; ++i)
            addRow(FeatureInfoItemType::DATA);
    }
    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::DATA; }
    QVariant data(int row, int column, int role) override
    {
        // Row 1 has texts and the other rows have none, which lets one node show both cases. Roles
        // other than display go to the base class, which comes back through this override for the
        // two texts when it builds the tooltip "Label: Value".
        if (role == Qt::DisplayRole && row == 1)
            return column == 0 ? QStringLiteral("Label") : QStringLiteral("Value");
        return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
    }
    // This overload describes the node itself rather than one of its rows.
    QVariant data(int column, int role) override { return baseData(column, role); }
    QString name() const override { return QStringLiteral("Rows"); }
};

} // namespace

// Rows of a kind, a jump of rows without one (as a raster's bands), then another kind.
class RowsAfterJump : public Rows
{
public:
    explicit RowsAfterJump(int jump) : Rows(1)
    {
        // Raising the count without addRow creates rows that have no kind, and the next addRow
        // must land behind them. With a jump of 5, row 0 is DATA, rows 1 to 5 have no kind and row
        // 6 is GEOMETRY_NAME.
        setRowCount(rowCount() + jump);
        addRow(FeatureInfoItemType::GEOMETRY_NAME);
    }
};

// Qt Test runs the private slots in declaration order and feeds a test from the slot of the same
// name ending in _data. Each QFETCH must repeat the name and type given to addColumn, or the test
// aborts.
class tst_QZORFeatureInfoItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyNamesAndSkippedRange()
    {
        // 193 has a key name and 194 has none: a number without a name has to give an empty string
        // instead of failing.
        QCOMPARE(itemTypeKeyName(FeatureInfoItemType::ItemType(193)), QStringLiteral("VOXEL_GRID_COMPONENTS"));
        QCOMPARE(itemTypeKeyName(FeatureInfoItemType::ItemType(194)), QString());
        QCOMPARE(itemTypeKeyName(FeatureInfoItemType::MULTI_POINT), QStringLiteral("MULTI_POINT"));
        const QZORFeatureInfoSkippedRange range;
        QCOMPARE(range.offset, 0);
        QCOMPARE(range.start, -1);
        QCOMPARE(range.end, -1);
        // QMetaType::type looks an id up by its text, so the type has to be registered under
        // exactly this name. An unknown name would give 0.
        QVERIFY(QZORFeatureInfoSkippedRange::metaTypeId() == QMetaType::type("QZORFeatureInfoSkippedRange"));
    }

    void dummiesAndBaseData()
    {
        Rows rows(3);
        QCOMPARE(rows.child(0), rows.child(0));
        QCOMPARE(rows.indexOfChild(rows.child(2)), 2);
        QCOMPARE(rows.indexOfChild(nullptr), -1);
        QCOMPARE(rows.child(0)->rowCount(), 0);
        // The tooltip joins the two display texts of the row. Row 0 has neither, so its tooltip
        // stays an invalid QVariant rather than becoming a lone ": ".
        QCOMPARE(rows.data(1, 1, Qt::ToolTipRole).toString(), QStringLiteral("Label: Value"));
        QCOMPARE(rows.data(0, 1, Qt::ToolTipRole), QVariant());
        QCOMPARE(rows.data(0, 1, Qt::DisplayRole), QVariant());
        // At debug level a missing display value is shown as "<unavailable>" instead of being left
        // out. The level belongs to the shared manager, so it is reset before anything else reads
        // texts.
        QZORLogManager::instance()->setLogLevel(QZORLogLevel::DEBUG);
        QCOMPARE(rows.data(0, 1, Qt::DisplayRole).toString(), QStringLiteral("<unavailable>"));
        QZORLogManager::instance()->resetLogLevels();

        QZORFeatureInfoContainerItem container(nullptr);
        // A QPointer turns null when its object is deleted. That is how the test sees that the
        // container owns its children: replacing the list with an empty one must destroy the old
        // item, not just forget it.
        QPointer<QZORFeatureInfoAbstractItem> old = new Rows(1);
        container.setChildren({old.data()});
        QCOMPARE(container.rowCount(), 1);
        container.setChildren({});
        QCOMPARE(container.rowCount(), 0);
        QVERIFY(old.isNull());
        QCOMPARE(container.child(0), nullptr);
    }

    // Short lists keep their rows' objects in an array, long ones in a hash: both give the same
    // object for a row each time, and find the row of each object, the last row's too.
    void dummyRows_data()
    {
        // The two counts must stay on either side of the size at which the node changes from array
        // to hash, or one of the storage forms goes untested.
        QTest::addColumn<int>("rows");
        QTest::newRow("short") << 3;
        QTest::newRow("long") << 70000;
    }

    void dummyRows()
    {
        QFETCH(int, rows);
        Rows node(rows);
        // The first and last rows are the ones an off-by-one error in either storage form would
        // hit.
        for (int row : {0, rows - 1}) {
            QZORFeatureInfoAbstractItem *dummy = node.child(row);
            QVERIFY(dummy);
            QCOMPARE(dummy->type(), FeatureInfoItemType::DUMMY);
            QCOMPARE(dummy->parent(), &node);
            QCOMPARE(node.child(row), dummy);
            QCOMPARE(node.indexOfChild(dummy), row);
        }
        // The row equal to the count is one past the end and must give null, not a new dummy.
        QCOMPARE(node.child(rows), nullptr);
        Rows other(rows);
        // The foreign dummy sits at row 0 of a node of the same size, so a lookup that trusted the
        // row number would answer 0. Only the object's identity may decide.
        QCOMPARE(node.indexOfChild(other.child(0)), -1);
    }

    void rowKindsAfterJump()
    {
        RowsAfterJump node(5);
        // One row, five without a kind and one more make 7. Rows outside the range, 7 and -1,
        // report UNKNOWN just as the gap does, so UNKNOWN alone does not tell whether a row
        // exists.
        QCOMPARE(node.rowCount(), 7);
        QCOMPARE(node.rowType(0), FeatureInfoItemType::DATA);
        QCOMPARE(node.rowType(1), FeatureInfoItemType::UNKNOWN);
        QCOMPARE(node.rowType(5), FeatureInfoItemType::UNKNOWN);
        QCOMPARE(node.rowType(6), FeatureInfoItemType::GEOMETRY_NAME);
        QCOMPARE(node.rowType(7), FeatureInfoItemType::UNKNOWN);
        QCOMPARE(node.rowType(-1), FeatureInfoItemType::UNKNOWN);
    }

    // A node's id is what the model finds it by when its background data arrives: it must not
    // change between calls, nor be shared with another node.
    void idsAreStableAndDistinct()
    {
        Rows rows(2);
        const QUuid first = rows.child(0)->id();
        // Without this check, ids that were all null would still pass the comparison for
        // stability.
        QVERIFY(!first.isNull());
        QCOMPARE(rows.child(0)->id(), first);
        QVERIFY(rows.child(1)->id() != first);
        QVERIFY(rows.id() != first);
    }

    void locationValue_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("expectedX");
        QTest::addColumn<double>("expectedZ");
        // A NaN x makes the whole location invalid, while a NaN z is replaced by 0 and the
        // location stays usable. The expected coordinates of an invalid row are placeholders,
        // since the test returns before comparing them. In the translated row x becomes 1 + 10 =
        // 11 and z keeps its 3.
        QTest::newRow("NaN x") << nan << 1.0 << 2.0 << false << false << 0.0 << 0.0;
        QTest::newRow("NaN z") << 1.0 << 2.0 << nan << false << true << 1.0 << 0.0;
        QTest::newRow("translated") << 1.0 << 2.0 << 3.0 << true << true << 11.0 << 3.0;
    }
    void locationValue()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(bool, translated);
        QFETCH(bool, valid);
        QFETCH(double, expectedX);
        QFETCH(double, expectedZ);
        Rows node(0);
        // Row-major 4x4 matrix with the translation in the fourth column, so index 3 moves x by
        // 10.
        const double matrix[16] = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        if (translated)
            node.setInstanceMatrix(matrix);
        // The leading :: is needed because this slot has the same name and would hide the free
        // function inside the class.
        const QVariant value = ::locationValue(&node, x, y, z);
        QCOMPARE(value.isValid(), valid);
        if (!valid)
            return;
        const ZORCoord3D coord = value.value<ZORCoord3D>();
        QCOMPARE(coord.x, expectedX);
        QCOMPARE(coord.y, 2.0);
        QCOMPARE(coord.z, expectedZ);
    }

    void colorFromString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QColor halfRed(Qt::red);
        halfRed.setAlphaF(0.5);
        // Components run from 0 to 1, with three for an opaque colour and a fourth for alpha;
        // spaces after the commas are optional. A wrong number of components, a value above 1 or
        // text that is no number gives the invalid default QColor, not a clamped or partly read
        // colour.
        QTest::newRow("red") << QStringLiteral("1, 0, 0") << QColor(Qt::red);
        QTest::newRow("alpha") << QStringLiteral("1,0,0,0.5") << halfRed;
        QTest::newRow("two") << QStringLiteral("1,0") << QColor();
        QTest::newRow("five") << QStringLiteral("1,0,0,0,0") << QColor();
        QTest::newRow("out of range") << QStringLiteral("2,0,0") << QColor();
        QTest::newRow("not a number") << QStringLiteral("a,0,0") << QColor();
    }
    void colorFromString()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(::colorFromString(text), colour);
    }

    void texts()
    {
        // The last argument turns the brackets on or off. Whole numbers get no decimals, and NaN
        // is written out instead of being dropped.
        QCOMPARE(doublesToString(QList<double>{1.5, 2}, true), QStringLiteral("(1.5, 2)"));
        QCOMPARE(doublesToString(0.1, std::numeric_limits<double>::quiet_NaN(), false), QStringLiteral("0.1, NaN"));
        QCOMPARE(sidednessToString(true, true), QStringLiteral("2-sided"));
        // The second argument stands for the back side: with it alone set, the text names the
        // back.
        QCOMPARE(sidednessToString(false, true), QStringLiteral("1-sided (back)"));
        QCOMPARE(sidednessToString(false, false), QStringLiteral("0-sided"));
        double product[16];
        // Multiplying the shift by itself adds the two translations: row 0 times column 3 is 1*10
        // + 0*0 + 0*0 + 10*1 = 20, while the diagonal stays 1.
        const double a[16] = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        multiplyMatrices(a, a, product);
        QCOMPARE(product[3], 20.0);
        QCOMPARE(product[0], 1.0);
    }

    // A list attribute shows its values, not the text of a value that could not be read.
    void listAttributeShowsItsValues()
    {
        FeatureHolder feature;
        feature->setListAttribute("a_list", QZORStringArray(QStringList{"grid", "odd"}, QZORString::utf8Codec()));
        // The non-ASCII letter checks that the stored encoding is honoured, and the markup checks
        // that this function returns plain text without escaping it.
        feature->setListAttributeInEncoding(
            "tags", QZORStringArray(QStringList{"Straße", "<b>x</b>"}, QZORString::utf8Codec()), "utf-8");
        feature->setListAttribute("empty", QZORStringArray(QZORString::utf8Codec()));
        feature->setAttribute("plain", "one");
        // The attribute's type is looked up first because attributeValueAsString needs it to
        // choose how to read the value. The null and missing flags are required by the call but
        // not used here.
        auto shown = [&](const char *name) {
            ZOR_Boolean isNull = ZOR_FALSE, isMissing = ZOR_FALSE;
            ZOR_AttributeType type = ZOR_ATTR_UNDEFINED;
            feature->getAttributeNullMissingAndType(name, isNull, isMissing, type);
            return QZORFeatureInfoAttributesItem::attributeValueAsString(feature.get(), name, type);
        };
        QCOMPARE(shown("a_list"), QStringLiteral("grid, odd"));
        QCOMPARE(shown("tags"), QStringLiteral("Straße, <b>x</b>"));
        QCOMPARE(shown("empty"), QString());
        QCOMPARE(shown("plain"), QStringLiteral("one"));
    }

    void visitorBuildsOwnedCopies()
    {
        QVERIFY(!createGeometryItem(nullptr, nullptr));
        QZORGeometryItemVisitor visitor(nullptr, false);
        QCOMPARE(visitor.getVersion(), ZOR_UInt32(8));
        QVERIFY(qobject_cast<IZORGeometryVisitorConst *>(&visitor));
        // Geometries go back through destroyGeometry rather than delete, hence the custom deleter.
        std::unique_ptr<IZORGeometry, void (*)(IZORGeometry *)> point(
            tools()->createPoint(1, 2), [](IZORGeometry *g) { tools()->destroyGeometry(g); });
        QCOMPARE(point->acceptGeometryVisitorConst(visitor), ZOR_Status(0));
        // takeNode passes ownership to the caller. The QPointers do not own the nodes, which is
        // why they are deleted by hand below, but they do show that the second visit left the
        // first node alive and built a separate one.
        QPointer<QZORFeatureInfoAbstractItem> first = visitor.takeNode();
        QCOMPARE(point->acceptGeometryVisitorConst(visitor), ZOR_Status(0));
        QPointer<QZORFeatureInfoAbstractItem> second = visitor.takeNode();
        QVERIFY(first && second && first != second);
        delete first;
        delete second;

        // Twelve values here, three rows of four, against the sixteen of an instance matrix
        // elsewhere. This one is the identity without translation.
        const double m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
        std::unique_ptr<IZORGeometry, void (*)(IZORGeometry *)> reference(
            tools()->createGeometryReference(1, m), [](IZORGeometry *g) { tools()->destroyGeometry(g); });
        // A refused geometry is reported by status 1 and leaves no node to take;
        // createGeometryItem turns the same refusal into null, so its callers must check the
        // result.
        QCOMPARE(reference->acceptGeometryVisitorConst(visitor), ZOR_Status(1));
        QVERIFY(!visitor.takeNode());
        QVERIFY(!createGeometryItem(reference.get(), nullptr));

        std::unique_ptr<QZORFeatureInfoAbstractItem> copy(createGeometryItem(point.get(), nullptr));
        QVERIFY(copy);
        QCOMPARE(copy->type(), FeatureInfoItemType::POINT);
        QCOMPARE(copy->data(0, Qt::DisplayRole).toString(), QStringLiteral("IZORPoint"));
        QVERIFY(!copy->instanceMatrix());
    }

    void nameTraitsAndMeasures()
    {
        IZORPoint *point = tools()->createPoint(1, 2);
        point->setName("Well 7", "utf-8");
        point->setTrait("owner", "city");
        point->setTrait("long", QByteArray(150, 'q').constData());
        point->setMeasure("", 1.0);
        point->setMeasure("depth", 2.0);
        std::unique_ptr<QZORFeatureInfoAbstractItem> node(createGeometryItem(point, nullptr));
        // The point is destroyed before anything is read, so all texts below must come from the
        // item's own copy.
        tools()->destroyGeometry(point);
        auto *geometry = qobject_cast<QZORFeatureInfoGeometryItem *>(node.get());
        QVERIFY(geometry);
        // Row 0 is the name, row 1 the traits and row 2 the measures; the trait and measure labels
        // carry their counts.
        QCOMPARE(geometry->rowCount(), 3);
        QCOMPARE(geometry->data(0, 1, Qt::DisplayRole).toString(), QStringLiteral("Well 7"));
        QCOMPARE(geometry->data(1, 0, Qt::DisplayRole).toString(), QStringLiteral("Geometry Traits (2)"));
        QZORFeatureInfoGeometryTraitsItem *traits = geometry->traitsItem();
        QCOMPARE(geometry->child(1), traits);
        QCOMPARE(geometry->indexOfChild(traits), 1);
        // Traits are listed by name, not in the order they were set: "long" comes before "owner"
        // although it was added later.
        QVERIFY(traits->data(0, 0, Qt::DisplayRole).toString().startsWith(QStringLiteral("long (")));
        // Of the 150 characters 100 are shown, followed by " ...", and the role UserRole + 2
        // becomes true for the shortened value. The short "city" keeps it false.
        QCOMPARE(traits->data(0, 1, Qt::DisplayRole).toString(),
                 QString(100, QLatin1Char('q')) + QStringLiteral(" ..."));
        QVERIFY(traits->data(0, 1, Qt::UserRole + 2).toBool());
        QCOMPARE(traits->data(1, 1, Qt::DisplayRole).toString(), QStringLiteral("city"));
        QVERIFY(!traits->data(1, 1, Qt::UserRole + 2).toBool());
        QCOMPARE(geometry->data(2, 0, Qt::DisplayRole).toString(), QStringLiteral("Measures (2)"));
        QVERIFY(geometry->data(2, 1, Qt::DisplayRole).toString().contains(QStringLiteral("<default_measure>")));
    }

    void traitValues_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("button");
        QTest::newRow("boolean") << int(ZOR_ATTR_BOOLEAN) << "t (boolean)"
                                 << "true" << false;
        QTest::newRow("8 bit") << int(ZOR_ATTR_INT8) << "t (8 bit integer)"
                               << "-5" << false;
        // The integer values are chosen to lie outside the next smaller or signed type: 200 does
        // not fit a signed 8 bit integer, nor 4000000000 a signed 32 bit one. A wrong conversion
        // would therefore change the text.
        QTest::newRow("8 bit unsigned") << int(ZOR_ATTR_UINT8) << "t (8 bit unsigned integer)"
                                        << "200" << false;
        QTest::newRow("16 bit unsigned") << int(ZOR_ATTR_UINT16) << "t (16 bit unsigned integer)"
                                         << "65535" << false;
        QTest::newRow("32 bit unsigned") << int(ZOR_ATTR_UINT32) << "t (32 bit unsigned integer)"
                                         << "4000000000" << false;
        QTest::newRow("64 bit") << int(ZOR_ATTR_INT64) << "t (64 bit integer)"
                                << "-9000000000" << false;
        QTest::newRow("32 bit real") << int(ZOR_ATTR_REAL32) << "t (32 bit real)"
                                     << "1.5" << false;
        QTest::newRow("64 bit real") << int(ZOR_ATTR_REAL64) << "t (64 bit real)"
                                     << "0.1" << false;
        // Thirty bytes of 0xE9 must decode to thirty times the same letter. The button flag is
        // true although the text is far below 100 characters and shown whole, so length is not its
        // sole trigger.
        QTest::newRow("encoded") << int(ZOR_ATTR_ENCODED_STRING) << "t (string: ISO-8859-1)" << QString(30, QChar(0xe9))
                                 << true;
        // -1 is no attribute type but this test's own mark for a null trait. The label still
        // reports a string type; the null shows in the value alone.
        QTest::newRow("null") << -1 << "t (string: utf-8)"
                              << "<null>" << false;
        QTest::newRow("type outside 1-14") << 99 << "t (unknown type)"
                                           << "<invalid>" << false;
    }
    void traitValues()
    {
        QFETCH(int, type);
        QFETCH(QString, label);
        QFETCH(QString, value);
        QFETCH(bool, button);
        IZORPoint *point = tools()->createPoint(1, 2);
        // setTrait is overloaded by argument type, so the casts decide which attribute type is
        // stored; a bare literal would pick another overload.
        switch (type) {
        case ZOR_ATTR_BOOLEAN:
            point->setBooleanTrait("t", ZOR_TRUE);
            break;
        case ZOR_ATTR_INT8:
            point->setTrait("t", qint8(-5));
            break;
        case ZOR_ATTR_UINT8:
            point->setTrait("t", quint8(200));
            break;
        case ZOR_ATTR_UINT16:
            point->setTrait("t", quint16(65535));
            break;
        case ZOR_ATTR_UINT32:
            point->setTrait("t", ZOR_UInt32(4000000000u));
            break;
        case ZOR_ATTR_INT64:
            point->setTrait("t", ZOR_Int64(-9000000000));
            break;
        case ZOR_ATTR_REAL32:
            point->setTrait("t", ZOR_Real32(1.5f));
            break;
        case ZOR_ATTR_REAL64:
            point->setTrait("t", ZOR_Real64(0.1));
            break;
        case ZOR_ATTR_ENCODED_STRING:
            point->setEncodedTrait("t", QByteArray(30, '\xe9').constData(), 30, "ISO-8859-1");
            break;
        case -1:
            point->setTraitNull("t");
            break;
        default: {
            // An attribute with a type outside the known range is appended straight to the
            // geometry's internal trait list, bypassing the typed setters.
            zor::FeatureAttribute odd;
            odd.name = "t";
            odd.type = type;
            zor::core(point)->traits.append(odd);
            break;
        }
        }
        // The point holds just the trait "t", so asking for another name gives "<invalid>" even
        // with a proper type.
        QCOMPARE(traitValueToString(point, QStringLiteral("missing"), ZOR_ATTR_INT32), QStringLiteral("<invalid>"));
        QZORFeatureInfoGeometryTraitsItem traits(point, nullptr);
        QCOMPARE(traits.rowCount(), 1);
        QCOMPARE(traits.data(0, 0, Qt::DisplayRole).toString(), label);
        QCOMPARE(traits.data(0, 1, Qt::DisplayRole).toString(), value);
        QCOMPARE(traits.data(0, 1, Qt::UserRole + 2).toBool(), button);
        // UserRole + 3 gives the row as one text, "label: value". UserRole + 4 gives each column
        // alone, and in column 0 that is the bare name without the type in brackets.
        QCOMPARE(traits.data(0, 1, Qt::UserRole + 3).toString(), label + QStringLiteral(": ") + value);
        QCOMPARE(traits.data(0, 0, Qt::UserRole + 4).toString(), QStringLiteral("t"));
        QCOMPARE(traits.data(0, 1, Qt::UserRole + 4).toString(), value);
        tools()->destroyGeometry(point);
    }

    void matrixTexts()
    {
        const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        QCOMPARE(matrixToString(identity, 4, 4).split(QLatin1Char('\n')).size(), 4);
        QCOMPARE(matrixToString(identity, 4, 4).section(QLatin1Char('\n'), 0, 0), QStringLiteral("| 1 0 0 0 |"));
        QCOMPARE(matrixToString(nullptr, 4, 4), QStringLiteral("<unavailable>"));
        // Decimals are settled per column: 0.5 makes the 1 above it "1.0", while the second column
        // keeps "10" because NaN asks for no decimals.
        const double mixed[4] = {1, 10, 0.5, std::numeric_limits<double>::quiet_NaN()};
        QCOMPARE(matrixToString(mixed, 2, 2), QStringLiteral("| 1.0 10 |\n| 0.5 NaN |"));
        // The size 3 selects the upper left part of a 4x4 array. Nine consecutive values would
        // read 1 0 0, 0 0 1, 0 0 0 instead of the expected identity.
        QZORFeatureInfoTransformationMatrixItem matrix(identity, 3, nullptr);
        QCOMPARE(matrix.data(1, Qt::DisplayRole).toString(), QStringLiteral("| 1 0 0 |\n| 0 1 0 |\n| 0 0 1 |"));
        // A fixed-width font keeps the matrix columns lined up across the lines.
        QCOMPARE(matrix.data(1, Qt::FontRole).value<QFont>().family(), QStringLiteral("Courier New"));
    }

    void definitionReferences()
    {
        // An id the library does not know must still give a usable node: its own text names the
        // id, its row says "<unavailable>", and its child is a dummy rather than null.
        QZORFeatureInfoGeometryDefinitionReferenceItem unknown(987654, nullptr);
        QCOMPARE(unknown.data(0, Qt::DisplayRole).toString(), QStringLiteral("Geometry Definition Reference: 987654"));
        QCOMPARE(unknown.data(0, 0, Qt::DisplayRole).toString(), QStringLiteral("Geometry Definition"));
        QCOMPARE(unknown.data(0, 1, Qt::DisplayRole).toString(), QStringLiteral("<unavailable>"));
        QVERIFY(!unknown.geometryDefinitionItem());
        QCOMPARE(unknown.child(0)->type(), FeatureInfoItemType::DUMMY);

        const ZOR_UInt32 id = QZORGetSession()->getLibrary()->addGeometryDefinition(tools()->createPoint(3, 4));
        QZORFeatureInfoGeometryDefinitionReferenceItem known(id, nullptr);
        const double shift[16] = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        // The shift is set on the reference, yet it has to reach the definition below it, since
        // the definition's coordinates are local. The point's x of 3 is therefore located at 3 +
        // 10 = 13.
        known.setInstanceMatrix(shift);
        QCOMPARE(known.data(0, 0, Qt::DisplayRole).toString(), QStringLiteral("Geometry Definition: IZORPoint"));
        QZORFeatureInfoAbstractItem *definition = known.child(0);
        QCOMPARE(definition, known.geometryDefinitionItem());
        QCOMPARE(known.indexOfChild(definition), 0);
        QVERIFY(definition->instanceMatrix());
        QCOMPARE(known.data(0, 1, Qt::UserRole).value<ZORCoord3D>().x, 13.0);
    }

    void coordinatesText()
    {
        QVector<double> x{1, 2, 3, 4, 5};
        QVector<double> y{0, 0, 0, 0, std::numeric_limits<double>::quiet_NaN()};
        IZORLine *line = tools()->createLine(5, x.constData(), y.constData());
        QZORFeatureInfoCoordinatesItem coordinates(line, true, nullptr);
        // The first argument is how many points to keep at each end. With 2, four of the five are
        // written and the middle one becomes "...". With 3, both ends together cover the line, so
        // nothing is left out. The two flags switch on brackets and the zero-based index.
        QCOMPARE(coordinates.coordinatesText(2, true, false, QStringLiteral(", ")),
                 QStringLiteral("(1, 0), (2, 0), ..., (4, 0), (5, NaN)"));
        QCOMPARE(coordinates.coordinatesText(3, false, true, QStringLiteral("\n")),
                 QStringLiteral("0: 1, 0\n1: 2, 0\n2: 3, 0\n3: 4, 0\n4: 5, NaN"));
        // The text keeps the NaN visible, but the location replaces a NaN y by 0, as it does for
        // z, so the point can still be located.
        QCOMPARE(coordinates.data(4, 1, Qt::UserRole).value<ZORCoord3D>().y, 0.0);
    }
};

// Because the Q_OBJECT class is defined in this .cpp, the generated .moc has to be included after
// it, or the test's meta-object code would be missing at link time.
QTEST_MAIN(tst_QZORFeatureInfoItems)
#include "tst_qzorfeatureinfoitems.moc"
