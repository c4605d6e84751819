#include "Server/ServerFixture.h"

namespace Server {
namespace {

TEST(ServiceAccountStore, KeepsOneAccountAKeyIdUntilItIsRemoved) {
    const std::filesystem::path folder = ScratchFolder();
    {
        SqliteStore store(folder / "server.db");
        EXPECT_FALSE(store.FindServiceAccount("sa-1"));
        ASSERT_TRUE(store.AddServiceAccount({"sa-1", "hash-1", 5}));
        EXPECT_FALSE(store.AddServiceAccount({"sa-1", "hash-2", 6})) << "a taken key id is refused";
        const std::optional<ServiceAccount> found = store.FindServiceAccount("sa-1");
        ASSERT_TRUE(found);
        EXPECT_EQ(found->SecretHash, "hash-1");
        EXPECT_EQ(found->CreatedAt, 5);
    }
    SqliteStore reopened(folder / "server.db");
    ASSERT_TRUE(reopened.FindServiceAccount("sa-1")) << "kept on disk";
    EXPECT_TRUE(reopened.RemoveServiceAccount("sa-1"));
    EXPECT_FALSE(reopened.RemoveServiceAccount("sa-1"));
    EXPECT_FALSE(reopened.FindServiceAccount("sa-1"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Server
