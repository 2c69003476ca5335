#include "support/TOwnFolders.h"

#include "support/TFixtureTree.h"
#include "support/UserFolders.h"

#include <gtest/gtest.h>

class TFolderListener : public testing::EmptyTestEventListener {
public:
    TFolderListener() { Renew(); }

    void OnTestStart(const testing::TestInfo&) override { Renew(); }

private:
    void Renew()
    {
        FFolders.reset();
        FFolders = std::make_unique<TFixtureTree>();
        PointUserFoldersAt(FFolders->Root());
    }

    std::unique_ptr<TFixtureTree> FFolders;
};

TOwnFolders::TOwnFolders()
    : FListener(new TFolderListener)
{
    testing::UnitTest::GetInstance()->listeners().Append(FListener);
}

TOwnFolders::~TOwnFolders()
{
    testing::UnitTest::GetInstance()->listeners().Release(FListener);
    delete FListener;
}
