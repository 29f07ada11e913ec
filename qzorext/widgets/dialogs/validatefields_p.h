#pragma once

class QString;
class QWidget;

namespace ui {
namespace param {
namespace model {
class ValidateFields;
}
} // namespace param
} // namespace ui

namespace qzor {

// Checks the fields (under the wait cursor, as the check may wait on the engine) and, when they
// are not valid, shows their message in an information box titled title over parent. Returns
// whether they were valid. GUI thread only; the box is modal, so events run before it returns.
bool validateOrWarn(const ui::param::model::ValidateFields &fields, QWidget *parent, const QString &title);

} // namespace qzor
