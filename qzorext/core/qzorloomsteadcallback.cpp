/*
 * Keeps the global callback pointer in step with the lifetime of the callback objects.
 */
#include "core/qzorloomsteadcallback.h"

IQZORLoomsteadCallback *QZORUtil::gLoomsteadInfo = nullptr;

IQZORLoomsteadCallback::IQZORLoomsteadCallback()
{
    QZORUtil::gLoomsteadInfo = this;
}

IQZORLoomsteadCallback::~IQZORLoomsteadCallback()
{
    // Destroying an older instance must not uninstall a newer one.
    if (QZORUtil::gLoomsteadInfo == this)
        QZORUtil::gLoomsteadInfo = nullptr;
}
