#pragma once

#include <pkv/ustring.h>
#include <webservices/webservices_export.h>

// What an export file of named connections holds, as read with its passphrase. Objects come
// from IZORNamedConnectionManager::readExportFile and belong to the holder.
class WEBSERVICES_EXPORT IZORNamedConnectionImportData
{
public:
    virtual ~IZORNamedConnectionImportData();

    virtual pkv::ex::UStringArray namedConnections() const = 0;
    virtual pkv::ex::UStringArray webServices() const = 0;
    // Stores those of the file's named connections and web services into the process store
    // (secrets under the store's own key). One whose name is taken is skipped unless overwrite.
    // Returns the names stored, web services first. Throws on the first store failure.
    virtual pkv::ex::UStringArray importInto(const pkv::ex::UStringArray &connections,
                                             const pkv::ex::UStringArray &services, bool overwrite) const = 0;
};
