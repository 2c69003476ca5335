#pragma once

#include "framework/TMemoryStream.h"
#include "protocol/SendData.h"
#include "support/Bytes.h"
#include "support/TFakeHost.h"
#include "support/TFakePort.h"
#include "support/TFixtureTree.h"
#include "support/TWorkingFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

// A download against a fake window and a fake port, run in a temporary
// working directory so that "Test.dat" lands there. Host and port share one
// log, so the order of their calls can be checked.
class TDownloadFixture : public testing::Test {
protected:
    TDownloadFixture()
        : FWorking(Tree.Root())
    {
    }

    // An image of size bytes, none of them 0x00, so that padding shows.
    void MakeImage(int size)
    {
        Image.SetSize(size);
        for (int i = 0; i < size; ++i)
            Image.Memory()[i] = static_cast<uint8_t>(1 + i % 251);
    }
    Text ImageBytes(int64_t from, int64_t count) const
    {
        return Bytes(Image.Memory() + from, count);
    }
    bool Send(const Text& portName = "Com2")
    {
        return SendData(Host, Port, &Image, portName).Complete;
    }

    static bool Exists(const Text& name) { return ::access(name.c_str(), F_OK) == 0; }

    size_t Count(const Text& entry) const
    {
        return static_cast<size_t>(std::count(Host.Log.begin(), Host.Log.end(), entry));
    }
    // Where entry first appears in the log; the log's size when it does not.
    size_t Find(const Text& entry) const
    {
        return static_cast<size_t>(
            std::find(Host.Log.begin(), Host.Log.end(), entry) - Host.Log.begin());
    }

    TFixtureTree Tree;
    TFakeHost Host;
    TFakePort Port { &Host.Log };
    TMemoryStream Image;

private:
    TWorkingFolder FWorking; // after Tree, which it enters
};
