/*
 * Runs the gem and key balances against an in-memory store and checks how they are clamped,
 * announced, loaded and saved, and how a label, a listener and a proxy are joined to them. A
 * stored balance must be written before the scene starts, because it is loaded by then. Later
 * changes stay in memory, and the AndInvoke forms also announce them through OnUpdated, which
 * drives the label and the listener. The proxy works the other way and writes an observable value
 * into the balance. The store changes only on Save, at the end of an animated increase or when
 * keys restart.
 */
#include "economy/CurrencyGems.h"
#include "economy/CurrencyGemsListener.h"
#include "economy/CurrencyGemsProxy.h"
#include "economy/CurrencyKeys.h"
#include "economy/UI_CurrencyGems.h"
#include "flow/ITextLabel.h"
#include "platform/core/Scene.h"
#include "platform/service/DataStore.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvane;

namespace {

// A label target without any drawing: it keeps the last text so a test can read it. The text is
// copied, because the view passed in need not outlive the call.
class TestText : public Engine::Component, public ITextLabel {
public:
    void SetText(std::string_view text) override {
        shown = std::string(text);
        ++writes;
    }
    glm::vec4 Color() const override { return {}; }
    void SetColor(const glm::vec4&) override {}
    std::string shown;
    int writes = 0;
};

// Both currencies on one manager object, with their OnUpdated heard from creation on.
class CurrencyTest : public ::testing::Test {
protected:
    void SetUp() override { scene.SetSettings(&settings); }

    // The limit, the restart option and both handlers are set before the scene starts, so the
    // options already apply at the start and the first announcement is recorded too.
    void Build(bool keyLimit = false, bool restartKeys = false) {
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        gems = &managers.AddComponent<CurrencyGems>();
        keys = &managers.AddComponent<CurrencyKeys>();
        keys->SetLimit(keyLimit);
        keys->SetRestart(restartKeys);
        gems->OnUpdated().Add([this](CurrencyGems& g) { gemUpdates.push_back(g.Currency()); });
        keys->OnUpdated().Add([this](CurrencyKeys& k) { keyUpdates.push_back(k.Currency()); });
        scene.Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(1.0f / 60);
    }

    Engine::Scene scene;
    Engine::MemorySettings settings;
    CurrencyGems* gems = nullptr;
    CurrencyKeys* keys = nullptr;
    std::vector<int> gemUpdates;
    std::vector<int> keyUpdates;
};

// Even an empty store leads to one announcement of 0, so displays get a value without asking. The
// previous balance has its own key, formed by a suffix to the balance's path.
TEST_F(CurrencyTest, AFirstStartHasNothingAndAnnouncesItOnce) {
    Build();
    EXPECT_EQ(gems->Currency(), 0);
    EXPECT_EQ(keys->Currency(), 0);
    EXPECT_EQ(gemUpdates, std::vector<int>{0});
    EXPECT_EQ(keyUpdates, std::vector<int>{0});
    EXPECT_EQ(gems->Path(), "/Gems.currency");
    EXPECT_EQ(gems->PreviousPath(), "/Gems.currencyPrevious");
    EXPECT_EQ(keys->Path(), "/Keys.currency");
    EXPECT_EQ(keys->PreviousPath(), "/Keys.currencyPrevious");
}

enum class Op { Set, Increase, IncreaseAndInvoke, Decrease, DecreaseAndInvoke, SetAndInvoke };

// One change to the key balance: start is set silently, op is applied with amount, and currency is
// the expected result. The field invoked tells whether exactly one announcement or none must
// follow.
struct ClampCase {
    bool limit;
    int start;
    Op op;
    int amount;
    int currency;
    bool invoked;
};

TEST_F(CurrencyTest, EveryChangeIsClampedAndOnlyAndInvokeAnnouncesIt) {
    // The limit caps keys at 3, so 2 + 3 gives 3 with it and 5 without. Below, 3 - 5 and a set to
    // -7 both stop at 0. Two billion plus two billion does not fit an int and must stop at
    // 2147483647 instead of wrapping to a negative number.
    const ClampCase cases[]{
        {false, 3, Op::DecreaseAndInvoke, 5, 0, true},
        {false, 3, Op::Decrease, 5, 0, false},
        {true, 2, Op::IncreaseAndInvoke, 3, 3, true},
        {true, 2, Op::Increase, 1, 3, false},
        {false, 2, Op::IncreaseAndInvoke, 3, 5, true},
        {false, 2'000'000'000, Op::Increase, 2'000'000'000, 2'147'483'647, false},
        {false, 5, Op::Set, -7, 0, false},
        {true, 1, Op::SetAndInvoke, 99, 3, true},
    };
    Build();
    for (const ClampCase& c : cases) {
        keys->SetLimit(c.limit);
        // The start value is set after the limit, so it is held to this case's own rule. It then
        // serves as the expected previous balance once the operation has run.
        keys->Set(c.start);
        // Drops what Build and the case before announced, so that only this operation's
        // announcement is compared.
        keyUpdates.clear();
        switch (c.op) {
        case Op::Set:
            keys->Set(c.amount);
            break;
        case Op::SetAndInvoke:
            keys->SetAndInvoke(c.amount);
            break;
        case Op::Increase:
            keys->Increase(c.amount);
            break;
        case Op::IncreaseAndInvoke:
            keys->IncreaseAndInvoke(c.amount);
            break;
        case Op::Decrease:
            keys->Decrease(c.amount);
            break;
        case Op::DecreaseAndInvoke:
            keys->DecreaseAndInvoke(c.amount);
            break;
        }
        EXPECT_EQ(keys->Currency(), c.currency) << c.start << " " << c.amount;
        EXPECT_EQ(keys->PreviousCurrency(), c.start);
        EXPECT_EQ(keyUpdates, c.invoked ? std::vector<int>{c.currency} : std::vector<int>{});
    }
    EXPECT_FALSE(settings.HasKey("/Keys.currency")) << "no change saves by itself";
}

TEST_F(CurrencyTest, LoadRestoresTheSavedBalanceAndThePreviousOne) {
    settings.SetInt("/Gems.currency", 40);
    settings.SetInt("/Gems.currencyPrevious", 25);
    settings.SetInt("/Keys.currency", -3); // a damaged store never yields a negative balance
    Build();
    EXPECT_EQ(gems->Currency(), 40);
    EXPECT_EQ(gems->PreviousCurrency(), 25);
    EXPECT_EQ(keys->Currency(), 0);

    gems->IncreaseAndInvoke(10);
    // Load replaces the 50 in memory with the stored 40. Any change that has to survive a Load
    // must be saved first.
    gems->Load();
    EXPECT_EQ(gems->Currency(), 40) << "an unsaved change is discarded";
    gems->IncreaseAndInvoke(10);
    gems->Save();
    gems->Load();
    EXPECT_EQ(gems->Currency(), 50);
    EXPECT_EQ(settings.GetInt("/Gems.currency"), 50);
    // Save writes the balance only; the stored previous balance keeps its old 25.
    EXPECT_EQ(settings.GetInt("/Gems.currencyPrevious"), 25);
}

TEST_F(CurrencyTest, RestartingKeysShowsAndStoresNoneAtEveryStart) {
    settings.SetInt("/Keys.currency", 2);
    // With the restart option the stored 2 is still loaded and announced at the start. The first
    // tick then sets, announces and stores 0, which gives the two updates expected below.
    Build(false, true);
    EXPECT_EQ(keys->Currency(), 2) << "reset before the first tick, not at creation";
    Frames(1);
    EXPECT_EQ(keys->Currency(), 0);
    EXPECT_EQ(keyUpdates, (std::vector<int>{2, 0}));
    EXPECT_TRUE(settings.HasKey("/Keys.currency"));
    EXPECT_EQ(settings.GetInt("/Keys.currency", -1), 0);
}

TEST_F(CurrencyTest, AnAnimatedIncreaseCountsUpThenSavesBothKeysThenCallsBack) {
    settings.SetInt("/Gems.currency", 40);
    Build();
    // Forgets the announcement of 40 from the start, so the list holds the animation's values
    // only.
    gemUpdates.clear();
    std::vector<int> storedAtOver;
    // Half a second is 30 frames: after the first 10 the count is still running, and after 50 in
    // all it is over.
    gems->AnimateIncreaseAndInvoke(100, 0.5f, [&] {
        // Reads the store from inside the callback, which proves that saving comes before it. Both
        // keys hold 140 by then, so the previous balance is brought up to the new sum as well.
        storedAtOver = {settings.GetInt("/Gems.currency"), settings.GetInt("/Gems.currencyPrevious")};
    });
    EXPECT_TRUE(gemUpdates.empty()) << "returns at once";
    Frames(10);
    EXPECT_FALSE(gemUpdates.empty());
    EXPECT_FALSE(settings.HasKey("/Gems.currencyPrevious")) << "nothing is stored before the end";
    Frames(40);
    ASSERT_GE(gemUpdates.size(), 10u);
    // Rounded steps may repeat a value but must never fall back.
    for (std::size_t i = 1; i < gemUpdates.size(); ++i)
        EXPECT_GE(gemUpdates[i], gemUpdates[i - 1]);
    EXPECT_GT(gemUpdates.front(), 40);
    EXPECT_EQ(gemUpdates.back(), 140);
    EXPECT_EQ(gems->Currency(), 140);
    EXPECT_EQ(storedAtOver, (std::vector<int>{140, 140}));
}

TEST_F(CurrencyTest, AnAnimatedIncreaseOfALargeBalanceEndsOnTheExactSum) {
    // Above 16,777,216 a float can only hold even integers, so 20,000,001 has no exact float. The
    // last value must therefore come from an integer sum and not from the interpolation.
    settings.SetInt("/Gems.currency", 20'000'001); // beyond the integers a float holds exactly
    Build();
    gems->AnimateIncreaseAndInvoke(2, 0.1f);
    Frames(10);
    EXPECT_EQ(gems->Currency(), 20'000'003);
    EXPECT_EQ(settings.GetInt("/Gems.currency"), 20'000'003);
}

TEST_F(CurrencyTest, TheLabelShowsThePrefixAndTheBalanceWhileEnabled) {
    settings.SetInt("/Gems.currency", 250);
    Build();
    Engine::SceneObject& canvas = scene.CreateObject("Canvas");
    auto& text = canvas.AddComponent<TestText>();
    // The object is switched off while the label is put together, so its first enable already
    // finds the currency, the text and the handler. That enable is what shows x250.
    canvas.SetActive(false);
    auto& label = canvas.AddComponent<UI_CurrencyGems>();
    label.SetCurrency(gems);
    label.SetText(&text);
    std::vector<float> shown;
    label.OnUpdated().Add([&](float v) { shown.push_back(v); });
    canvas.SetActive(true);
    EXPECT_EQ(text.shown, "x250");
    gems->IncreaseAndInvoke(5);
    EXPECT_EQ(text.shown, "x255");
    canvas.SetActive(false);
    gems->IncreaseAndInvoke(5);
    EXPECT_EQ(text.shown, "x255") << "a disabled label does not follow";
    // The third change came while the label was off, so the label announced nothing for it either.
    EXPECT_EQ(shown, (std::vector<float>{250.0f, 255.0f}));

    label.SetTextAtStart("");
    label.SetLabel(2.5f);
    EXPECT_EQ(text.shown, "2") << "halves go to the even neighbour";
    // Plain truncation would also turn 2.5 into 2, but it would give 3 here. Only rounding halves
    // to even passes both checks.
    label.SetLabel(3.5f);
    EXPECT_EQ(text.shown, "4");
}

TEST_F(CurrencyTest, ALabelWithoutTextUpdatesNothing) {
    Build();
    Engine::SceneObject& object = scene.CreateObject("Label");
    object.SetActive(false);
    auto& label = object.AddComponent<UI_CurrencyGems>();
    label.SetCurrency(gems);
    int heard = 0;
    label.OnUpdated().Add([&](float) { ++heard; });
    object.SetActive(true);
    gems->IncreaseAndInvoke(1);
    // One value comes from enabling the label and one from the increase; the missing text stops
    // neither.
    EXPECT_EQ(heard, 2) << "values are still announced";
}

TEST_F(CurrencyTest, TheListenerRelaysTheBalanceFromItsFirstTickUntilItIsDestroyed) {
    settings.SetInt("/Gems.currency", 12);
    Build();
    Engine::SceneObject& object = scene.CreateObject("Listener");
    auto& listener = object.AddComponent<CurrencyGemsListener>();
    std::vector<int> heard;
    listener.onUpdated.Add([&](int v) { heard.push_back(v); });
    Frames(1);
    gems->IncreaseAndInvoke(3);
    // The balance is now 16 without the listener knowing, which is why the last increase ends on
    // 17.
    gems->Increase(1); // not announced
    EXPECT_EQ(heard, (std::vector<int>{12, 15}));
    scene.Destroy(object);
    // A frame passes between the destruction and the next change, so the object is gone before the
    // balance announces again.
    Frames(1);
    gems->IncreaseAndInvoke(1); // must not reach the destroyed listener
    EXPECT_EQ(gemUpdates.back(), 17);
}

TEST_F(CurrencyTest, TheProxyCopiesOnlyChangedObservableValuesIntoTheBalance) {
    settings.SetInt("/Gems.currency", 30);
    Build();
    // The value is looked up by name in the scene's data store, and the proxy is given this same
    // object before it is enabled.
    Engine::ObservableValue<int>& value = Engine::DataStore::Of(scene).Value<int>("Gems");
    Engine::SceneObject& object = scene.CreateObject("Proxy");
    object.SetActive(false);
    object.AddComponent<CurrencyGemsProxy>().SetGems(&value);
    object.SetActive(true);
    gemUpdates.clear();

    // For the observable this is a new value, but the balance is 30 already, so the proxy must not
    // cause an announcement.
    value.Set(30); // first set, equal to the balance
    EXPECT_TRUE(gemUpdates.empty());
    value.Set(45);
    EXPECT_EQ(gemUpdates, std::vector<int>{45});
    EXPECT_EQ(gems->Currency(), 45);
    EXPECT_EQ(settings.GetInt("/Gems.currency"), 30) << "the proxy does not save";
    value.Set(45);
    EXPECT_EQ(gemUpdates.size(), 1u);
    scene.Destroy(object);
    Frames(1);
    value.Set(50); // must not reach the destroyed proxy
    EXPECT_EQ(gems->Currency(), 45);
}

} // namespace
