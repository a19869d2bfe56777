#include "Installation.h"

namespace {

ServerConfig serversAt(quint16 port)
{
    ServerConfig s;
    s.setBase(QStringLiteral("vendor"), QStringLiteral("http://127.0.0.1:%1").arg(port));
    return s;
}

} // namespace

Installation::Installation(quint16 port, const QString &machineId, std::unique_ptr<NetworkTransfer> network)
    : network(std::move(network)), test(this->network.get(), serversAt(port)), vendor(test.m().makeVendorProtocol())
{
    test.m().identity().setMachineId(machineId);
    vendor.setZone(QStringLiteral("Los Angeles"));
}
