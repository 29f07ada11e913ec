/*
 * Declares the manager that puts a ZORCoordSystems catalogue behind the session's interface. Each
 * manager holds a catalogue of its own, so systems defined through one are not seen by another.
 */
#pragma once

#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/coordsys/zorcoordsystems.h>

class IZORSession;

// The session's coordinate-system manager over the engine's catalogue and PROJ. Failures are
// also left in the session's last error.
class ZORCoordSysManager : public IZORCoordSysManager
{
public:
    explicit ZORCoordSysManager(IZORSession &session);

    ZOR_Status defineCoordSys(const IZORStringArray &parameters, IZORString &name) override;
    ZOR_Status getCoordSysParms(const char *name, IZORStringArray &parameters) override;
    ZOR_Status getDatumParms(const char *datum, IZORStringArray &parameters) override;
    ZOR_Status getEllipsoidParms(const char *ellipsoid, IZORStringArray &parameters) override;
    ZOR_Status getCoordSysDefinition(const char *name, IZORStringArray &definition) override;
    ZOR_Status getCoordSysDefinitionText(const char *name, IZORString &flavourInTextOut) override;
    ZOR_Status getDefinitionFiles(IZORStringArray &files) override;
    const char *getCoordSysFolder() const override;
    ZOR_Status reprojectCoordinates(const char *fromCoordSys, const char *toCoordSys, ZOR_UInt32 count, ZOR_Real64 *x,
                                    ZOR_Real64 *y, ZOR_Real64 *z) override;

    // Direct access to the catalogue bypasses failed, so errors from calls made this way stay in
    // the catalogue's lastError and do not reach the session.
    ZORCoordSystems &systems() { return systems_; }

private:
    using Query = bool (ZORCoordSystems::*)(const QString &, QStringList &);
    ZOR_Status answer(Query query, const char *name, IZORStringArray &out);
    ZOR_Status failed();

    // Held by reference, so the session must outlive the manager.
    IZORSession &session_;
    ZORCoordSystems systems_;
    // Owns the bytes behind getCoordSysFolder, whose pointer therefore stays valid as long as the
    // manager lives.
    QByteArray folder_;
};
