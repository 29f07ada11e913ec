/*
 * Gives the geometry pages their common parts: labelled number fields found by key, the optional
 * transformation matrix, and the conversion of an engine geometry to XML. A subclass adds its
 * fields in its constructor, then the matrix, then the stretch, since each goes below what is
 * already laid out. Matrix cells are stored in the same map as the other fields and told apart by
 * their key prefix. The 2D or 3D state hides fields without clearing them, so code that reads
 * values has to check it. Used directly, the class is the page of the null geometry.
 */
#include "geometry/creator/qzorgeopage.h"

#include "widgets/controls/qzordisclosuregroupbox.h"
#include "widgets/controls/qzorlineedit.h"

#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>
#include <uiparammodel/qzordoublevalidator.h>
#include <zor/geometry/izorarc.h>
#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izornull.h>
#include <zor/geometry/izororientedarc.h>
#include <zor/izorsession.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString matrixKey(int row, int column)
{
    // Row 1, column 3 gives "matrix13"; invalidNumber relies on the prefix.
    return QStringLiteral("matrix%1%2").arg(row).arg(column);
}

bool isZCell(int row, int column)
{
    // The third row and third column together are six of the twelve cells; the other six are the
    // 2D part with its translation.
    return row == 2 || column == 2;
}

} // namespace

QZORGeoPage::QZORGeoPage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    // Reserves room for a long label, so that the field column starts at a similar place from page
    // to page.
    layout->setColumnMinimumWidth(0, fontMetrics().horizontalAdvance(tr("Secondary Radius: ")));
    if (IZORSession *session = QZORGetSession())
        tools_ = session->getGeometryTools();
    if (!tools_)
        setEnabled(false);
}

void QZORGeoPage::showEvent(QShowEvent *event)
{
    // The reason goes below whatever the page's kind laid out, so it is placed on first show.
    if (!tools_ && !unavailable_) {
        unavailable_ = new QLabel(tr("This geometry cannot be made here: the engine session, and with it the "
                                     "geometry tools, could not be created."),
                                  this);
        unavailable_->setObjectName(QStringLiteral("unavailableReason"));
        unavailable_->setWordWrap(true);
        // The label takes the row after the last one and spans the columns in use; the check on
        // unavailable_ above keeps a later show from adding it again.
        grid()->addWidget(unavailable_, grid()->rowCount(), 0, 1, qMax(1, grid()->columnCount()));
    }
    QWidget::showEvent(event);
}

QGridLayout *QZORGeoPage::grid() const
{
    // The cast holds because the constructor installs a grid layout; a subclass must not replace
    // it.
    return static_cast<QGridLayout *>(layout());
}

QString QZORGeoPage::getXML() const
{
    return tools_ ? toXML(tools_->createNull()) : QString();
}

bool QZORGeoPage::setGeometry(const IZORGeometry *geometry)
{
    return tools_ && geometry && geometry->isGeometryKind(ZOR_GEOM_NULL);
}

QString QZORGeoPage::invalidNumber() const
{
    // Checks with the same rules as the fields' own validators; having no parent, it is freed by
    // the scoped pointer.
    const QScopedPointer<QZORDoubleValidator> numbers(makeNumberValidator(nullptr));
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        QZORLineEdit *edit = it.value();
        const QString text = edit->text().trimmed();
        // Only numeric fields carry a validator; hidden Z fields and an unused matrix are not read.
        if (text.isEmpty() || !edit->validator() || (!is3d_ && zWidgets_.contains(edit))
            || (it.key().startsWith(QLatin1String("matrix")) && !isTransformationChecked()))
            continue;
        double number = 0;
        if (!numbers->toDouble(text, number))
            return text;
    }
    return QString();
}

QString QZORGeoPage::formatNumber(double value)
{
    // Fifteen significant digits, the most a double always keeps (counting from the integer part
    // would give sixteen above 1 and show 98765.4321 as 98765.43210000001). The logarithm of 0
    // and the integer of an infinity are not numbers: those get no decimals.
    int decimals = 0;
    // 98765.4321 has a logarithm just under 5, so floor gives 4 and 10 decimals are printed; 0.05
    // gives -2 and 16 decimals. From 1e14 upwards there are none.
    if (value != 0 && std::isfinite(value))
        decimals = qMax(0, 14 - int(std::floor(std::log10(std::fabs(value)))));
    QString text = QString::number(value, 'f', decimals);
    // Zeros are cut only behind a decimal point, otherwise 1e15 would lose its own. They go before
    // the point does: 100 is printed as "100.000000000000", becomes "100." and then "100".
    if (text.contains(QLatin1Char('.'))) {
        static const QRegularExpression trailingZeros(QStringLiteral("0*$"));
        static const QRegularExpression trailingPoint(QStringLiteral("\\.$"));
        text.remove(trailingZeros);
        text.remove(trailingPoint);
    }
    return text;
}

void QZORGeoPage::set3d(int state)
{
    is3d_ = state != 0;
    for (QWidget *widget : qAsConst(zWidgets_))
        widget->setVisible(is3d_);
}

QZORLineEdit *QZORGeoPage::addLineEdit(const QString &label, const QString &key, bool isZ, bool numeric,
                                       const QString &hint, bool negatives, QGridLayout *grid)
{
    QGridLayout *target = grid ? grid : this->grid();
    // Counts the fields of the whole page, not of the target grid, and is read before the insert
    // below. A second grid therefore starts at the row number where the first one stopped, and a
    // repeated key would make the next field share a row.
    const int row = fields_.size();
    auto *text = new QLabel(label, this);
    auto *edit = new QZORLineEdit(this);
    target->addWidget(text, row, 0, Qt::AlignRight);
    target->addWidget(edit, row, 1);
    edit->setObjectName(QStringLiteral("qle") + key);
    fields_.insert(key, edit);
    if (numeric) {
        QZORDoubleValidator *validator = makeNumberValidator(this);
        if (!negatives)
            validator->setBottom(0);
        edit->setValidator(validator);
        edit->setDefaultText(QStringLiteral("0"));
    }
    // A null hint keeps the "0" of a numeric field, while an empty but non-null one replaces it.
    if (!hint.isNull())
        edit->setDefaultText(hint);
    // The label is listed with its field so that both hide in 2D.
    if (isZ)
        zWidgets_ << text << edit;
    return edit;
}

void QZORGeoPage::addNumberFields(std::initializer_list<NumberField> fields, QGridLayout *grid)
{
    // Gives the class whose constructor is running, which is the context its QT_TR_NOOP labels
    // were marked in. A subclass needs Q_OBJECT for this, or its labels are looked up under the
    // base class.
    const char *context = metaObject()->className();
    for (const NumberField &field : fields)
        addLineEdit(QCoreApplication::translate(context, field.label), field.key, field.isZ, true,
                    QCoreApplication::translate(context, field.hint), field.negatives, grid);
}

QZORDoubleValidator *QZORGeoPage::makeNumberValidator(QObject *parent)
{
    auto *validator = new QZORDoubleValidator(parent);
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    // The validator's own setLocale lets group separators through; geometry numbers have none.
    validator->QDoubleValidator::setLocale(locale);
    return validator;
}

void QZORGeoPage::addStretch()
{
    QGridLayout *layout = grid();
    // The spare height goes to this new last row, so anything laid out afterwards would land below
    // the gap.
    const int row = layout->rowCount();
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), row, 0, 1, 2);
    layout->setRowStretch(row, 1);
}

double QZORGeoPage::value(const QString &key) const
{
    QZORLineEdit *edit = fields_.value(key);
    // An unknown key, a blank field and text that is not a number all give 0; callers that need
    // another default ask isEmpty first.
    return edit ? edit->text().toDouble() : 0.0;
}

bool QZORGeoPage::isEmpty(const QString &key) const
{
    QZORLineEdit *edit = fields_.value(key);
    return !edit || edit->text().isEmpty();
}

void QZORGeoPage::setValue(const QString &key, double value)
{
    if (QZORLineEdit *edit = fields_.value(key))
        edit->setText(formatNumber(value));
}

void QZORGeoPage::radii(double *primary, double *secondary) const
{
    // A blank secondary radius follows the primary, which makes a circle: 5 and blank give 5 and
    // 5, both blank give 1 and 1.
    const QString primaryKey = QStringLiteral("primary");
    const QString secondaryKey = QStringLiteral("secondary");
    *primary = isEmpty(primaryKey) ? 1.0 : value(primaryKey);
    *secondary = isEmpty(secondaryKey) ? *primary : value(secondaryKey);
}

void QZORGeoPage::setValues(const QString &x, const QString &y, const QString &z, double vx, double vy, double vz)
{
    setValue(x, vx);
    setValue(y, vy);
    // A null key stands for a point without a Z field, and vz is then ignored.
    if (!z.isNull())
        setValue(z, vz);
}

QString QZORGeoPage::toXML(IZORGeometry *geometry) const
{
    if (!geometry)
        return QString();
    QZORString xml;
    // Takes over the geometry and destroys it once it is written out, so the caller must not use
    // the pointer again. Null, as from a failed creation, gives an empty string.
    tools_->getXMLFromGeometry(*geometry, xml);
    tools_->destroyGeometry(geometry);
    return xml.toQString();
}

void QZORGeoPage::addTransformationMatrix()
{
    transformationGroup_ = new QZORDisclosureGroupBox(tr("Transformation Matrix"), this);
    transformationGroup_->setIsOpen(false);
    // Becomes the group's layout, which addMatrixEdits needs in place to add its box.
    new QVBoxLayout(transformationGroup_);
    transformationGroup_->setCheckable(true);
    transformationGroup_->setChecked(false);
    addMatrixEdits();
    QGridLayout *layout = grid();
    layout->addWidget(transformationGroup_, layout->rowCount(), 0, 1, layout->columnCount());
}

void QZORGeoPage::addMatrixEdits()
{
    auto *box = new QGroupBox(tr("Matrix"), transformationGroup_);
    auto *layout = new QGridLayout(box);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const QString key = matrixKey(row, column);
            auto *edit = new QZORLineEdit(box);
            edit->setObjectName(QStringLiteral("qle") + key);
            edit->setValidator(makeNumberValidator(this));
            edit->setDefaultText(row == column ? QStringLiteral("1") : QStringLiteral("0"));
            layout->addWidget(edit, row, column);
            // The cells share the map with the other fields, so value, setValue, isEmpty and
            // invalidNumber work on them too.
            fields_.insert(key, edit);
            if (isZCell(row, column))
                zWidgets_ << edit;
        }
    }
    transformationGroup_->layout()->addWidget(box);
}

bool QZORGeoPage::isTransformationChecked() const
{
    // A page that never added the group counts as unchecked.
    return transformationGroup_ && transformationGroup_->isChecked();
}

void QZORGeoPage::readTransformationMatrix(double matrix[12]) const
{
    // Starts from the identity, which stays as it is when every cell is blank.
    for (int i = 0; i < 12; ++i)
        matrix[i] = (i == 0 || i == 5 || i == 10) ? 1.0 : 0.0;
    bool allEmpty = true;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            allEmpty = allEmpty && isEmpty(matrixKey(row, column));
    if (allEmpty)
        return;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Hidden cells may still hold text from 3D, so in 2D they keep their identity values.
            if (!is3d_ && isZCell(row, column))
                continue;
            const QString key = matrixKey(row, column);
            // A blank cell counts as 1 on the diagonal and 0 elsewhere. With only "matrix03" set
            // to 5, index 3 becomes 5 and the result is a shift by 5 along X.
            matrix[4 * row + column] = (row == column && isEmpty(key)) ? 1.0 : value(key);
        }
    }
}

IZOROrientedArc *QZORGeoPage::applyTransformation(IZORArc *&arc) const
{
    double matrix[12] = {};
    readTransformationMatrix(matrix);
    IZOROrientedArc *oriented = is3d_ ? tools_->createOrientedArc3D(arc, nullptr, nullptr, matrix)
                                      : tools_->createOrientedArc2D(arc, nullptr, nullptr, matrix);
    // The oriented arc takes over the arc when it is made; otherwise the arc is destroyed here.
    // Either way the caller's pointer ends up null, so it can neither be used nor destroyed twice.
    if (!oriented)
        tools_->destroyGeometry(arc);
    arc = nullptr;
    return oriented;
}

void QZORGeoPage::showTransformationMatrix(const double matrix[16])
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            double cell = matrix[4 * row + column];
            // In 2D the third row is written as 0 0 1 0 whatever the matrix holds, so switching to
            // 3D later shows an identity row.
            if (!is3d_ && row == 2)
                cell = column == 2 ? 1.0 : 0.0;
            setValue(matrixKey(row, column), cell);
        }
    }
}

void QZORGeoPage::loadTransformation(const double *matrix)
{
    if (!transformationGroup_)
        return;
    if (matrix) {
        transformationGroup_->setChecked(true);
        transformationGroup_->setIsOpen(true);
        showTransformationMatrix(matrix);
        return;
    }
    // A null matrix means the geometry has no transformation: the group is unchecked and its cells
    // are blanked, so that old numbers do not come back when it is checked again.
    transformationGroup_->setChecked(false);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            fields_.value(matrixKey(row, column))->clear();
}
