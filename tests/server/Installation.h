#pragma once

#include "TestModule.h"

#include "core/online/VendorProtocol.h"
#include "platform/NetworkTransfer.h"

#include <QString>
#include <memory>

// One installation of the program pointed at the community server on 127.0.0.1:port: its module and vendor
// protocol, with its own machine id, in the Los Angeles zone. With a network transfer the module downloads
// through it; without, through the module's fake.
struct Installation
{
    Installation(quint16 port, const QString &machineId, std::unique_ptr<NetworkTransfer> network = nullptr);

    std::unique_ptr<NetworkTransfer> network;
    TestModule test;
    VendorProtocol vendor;
};
