// The connection the setup record names, and the back-end of a logger type.

#include "comm/ComPort.h"
#include "comm/HttpPortLocal.h"
#include "comm/HttpPortSdCard.h"
#include "comm/HttpPortWebPortal.h"
#include "comm/LgrVKordPxHub.h"
#include "comm/TcpPort.h"
#include "device/SetupData.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FactoryTest, ConnectionOfTheSetup)
{
    TSetupData setup;
    setup.Schnittstelle = SST_SERIELL;
    std::unique_ptr<CInterface> itf(CInterface::Create(setup));
    EXPECT_NE(dynamic_cast<CComPort*>(itf.get()), nullptr);

    setup.Schnittstelle = SST_TCP;
    setup.Logger = LOGGER_PXHUB;
    itf.reset(CInterface::Create(setup));
    EXPECT_NE(dynamic_cast<CTcpPort*>(itf.get()), nullptr);
    EXPECT_EQ(itf->GetRetryCount(), 1);

    // The HTTP logger on the local network is reached through its web server.
    setup.Logger = LOGGER_KWX;
    itf.reset(CInterface::Create(setup));
    EXPECT_NE(dynamic_cast<CHttpPortLocal*>(itf.get()), nullptr);

    setup.Schnittstelle = SST_PORTAL;
    itf.reset(CInterface::Create(setup));
    EXPECT_NE(dynamic_cast<CHttpPortWebPortal*>(itf.get()), nullptr);

    setup.Schnittstelle = SST_SDCARD;
    itf.reset(CInterface::Create(setup));
    EXPECT_NE(dynamic_cast<CHttpPortSdCard*>(itf.get()), nullptr);

    setup.Schnittstelle = 4;
    EXPECT_WX_ASSERT(itf.reset(CInterface::Create(setup)));
    EXPECT_EQ(itf, nullptr);
}

// What the protocol code learns by asking each kind of connection instead of its class.
TEST(FactoryTest, WhatEachConnectionCanDo)
{
    struct TCase
    {
        int schnittstelle;
        int logger;
        bool http;
        bool sdFolder;
        bool tcpStream;
    };
    const TCase cases[] = {
        {SST_SERIELL, LOGGER_VKORD, false, false, false},
        {SST_TCP, LOGGER_PXHUB, false, false, true},
        {SST_TCP, LOGGER_KWX, true, false, false}, // the logger's web server
        {SST_PORTAL, LOGGER_KWX, true, false, false},
        {SST_SDCARD, LOGGER_SDCARD, true, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "interface " << c.schnittstelle << ", logger " << c.logger);
        TSetupData setup;
        setup.Schnittstelle = c.schnittstelle;
        setup.Logger = c.logger;
        std::unique_ptr<CInterface> itf(CInterface::Create(setup));
        ASSERT_NE(itf, nullptr);
        EXPECT_EQ(itf->IsTcpStream(), c.tcpStream);
        CHttpPortBase* http = itf->GetHttp();
        ASSERT_EQ(http != nullptr, c.http);
        if (http) {
            // The HTTP side is the connection itself, not a copy that outlives it.
            EXPECT_EQ(static_cast<CInterface*>(http), itf.get());
            EXPECT_EQ(http->GetSdFolder() != nullptr, c.sdFolder);
        }
    }
}

TEST(FactoryTest, BackEndOfTheLoggerType)
{
    std::unique_ptr<CLogger> lgr(CLogger::Create(LOGGER_VKORD));
    EXPECT_NE(dynamic_cast<CLgrVKord*>(lgr.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CLgrPxHub*>(lgr.get()), nullptr);
    lgr.reset(CLogger::Create(LOGGER_PXHUB));
    EXPECT_NE(dynamic_cast<CLgrPxHub*>(lgr.get()), nullptr);
    EXPECT_WX_ASSERT(lgr.reset(CLogger::Create(99)));
    EXPECT_EQ(lgr, nullptr);
}

} // namespace
