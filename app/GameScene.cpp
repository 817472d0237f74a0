#include "app/GameScene.h"

#include "ads/AdManager.h"
#include "ads/QuorexRewardedVideoAnalytics.h"
#include "ads/QuorexRewardedVideoService.h"
#include "ads/RemoteConfig.h"
#include "ads/ShopListener.h"
#include "ads/UI_BonusLevelOffer.h"
#include "ads/UI_RideSpecialAd.h"
#include "ads/VanticEvents.h"
#include "app/GameSceneThemes.h"
#include "app/GameScreens.h"
#include "app/GameSounds.h"
#include "app/LevelResults.h"
#include "app/ResultScreens.h"
#include "app/RiderRecipe.h"
#include "combat/BossEjectLine.h"
#include "combat/Characters.h"
#include "combat/DefeatPhase.h"
#include "combat/Detonator.h"
#include "combat/FightView.h"
#include "combat/Health.h"
#include "combat/LandingStripSegment.h"
#include "combat/LevelBossPhase.h"
#include "combat/UIBossPhaseHealth.h"
#include "combat/UILevelBossPhase.h"
#include "combat/VictoryPhase.h"
#include "data/AssetLibrary.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/GoToChestRoomPhase.h"
#include "economy/ProgressPhase.h"
#include "economy/ReportPhase.h"
#include "economy/Rewards.h"
#include "economy/RewardsPhase.h"
#include "economy/UI_Collector.h"
#include "economy/UI_Currency.h"
#include "economy/UI_ProgressPhase.h"
#include "flow/FadeInPhase.h"
#include "flow/FadeOutPhase.h"
#include "flow/LevelLabel.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/OpaqueIfNotMenuPhase.h"
#include "flow/TapToBeginPhase.h"
#include "flow/TouchInput.h"
#include "flow/UI_Phase.h"
#include "level/AllThemes.h"
#include "level/LevelBuilderPhase.h"
#include "meta/PlayerSave.h"
#include "meta/UIGallery.h"
#include "meta/UIGalleryButton.h"
#include "meta/UIGalleryScreen.h"
#include "meta/UI_MonsterUnlockScreen.h"
#include "meta/UI_MonsterUnlocker.h"
#include "meta/Unlockable.h"
#include "meta/UnlockableEvent.h"
#include "meta/Unlockables.h"
#include "movement/CameraFollowPoint.h"
#include "movement/CameraShake.h"
#include "movement/CameraShaker.h"
#include "movement/CameraViewSway.h"
#include "movement/DefaultCamera.h"
#include "movement/Followable.h"
#include "movement/FollowableManager.h"
#include "movement/PlayerFollower.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/ForwardRendererData.h"
#include "platform/render/ParticleSystem.h"
#include "platform/service/DataStore.h"
#include "platform/ui/Graphic.h"
#include "tester/TesterTools.h"
#include "ui/TextLabel.h"
#include "ui/UIAnimation.h"
#include "ui/UI_Button.h"
#include "ui/UI_Defeat.h"

#include "combat/LandingStripHighlight.h"
#include "ui/CombatHud.h"
#include "ui/UI_DragHint.h"
#include "ui/UI_Tutorial.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <utility>

namespace Morvane {

namespace {

// Keeps what the scene's objects point at without owning (the rider templates their pools copy)
// for as long as the scene lives: services go after every object.
struct SceneKeep : Engine::SceneService {
    explicit SceneKeep(Engine::Scene&) {}
    std::vector<std::shared_ptr<const void>> items;
};

// A screen: the phase interface on `name` with one element below it, shown and hidden whole.
UI_Phase& AddScreen(Engine::SceneObject& canvas, const std::string& name,
                    Engine::SceneObject** element = nullptr) {
    Engine::Scene& scene = canvas.GetScene();
    Engine::SceneObject& root = scene.CreateObject(name, &canvas);
    Engine::SceneObject& content = scene.CreateObject(name + "Content", &root);
    UIAnimation& animation = content.AddComponent<UIAnimation>();
    UI_Phase& ui = root.AddComponent<UI_Phase>();
    ui.SetAnimations({&animation});
    if (element) *element = &content;
    return ui;
}

TextLabel& AddLabel(Engine::SceneObject& parent, const char* name) {
    return parent.GetScene().CreateObject(name, &parent).AddComponent<TextLabel>();
}

// The boss duel's interface, on the object of the boss phase's UI: both duel healths with their
// bars, the feedback words, the damage numbers and the "tap fast" hint.
void BuildBossScreen(Engine::SceneObject& screen) {
    Engine::Scene& scene = screen.GetScene();
    UILevelBossPhase& ui = screen.AddComponent<UILevelBossPhase>();
    const auto duelHealth = [&](const char* name) -> Health& {
        Health& health = scene.CreateObject(name, &screen).AddComponent<Health>();
        health.SetDefaultHealth(LevelBossPhase::DUEL_HEALTH);
        return health;
    };
    const auto bar = [&](const char* name, Health& health) -> UIBossPhaseHealth& {
        Engine::SceneObject& holder = scene.CreateObject(name, &screen);
        UIBossPhaseHealth& lifebar = holder.AddComponent<UIBossPhaseHealth>();
        lifebar.SetCanvas(&scene.CreateObject("Canvas", &holder));
        lifebar.SetLifeText(&AddLabel(holder, "Life"));
        lifebar.SetHide(&scene.CreateObject("Hide", &holder));
        lifebar.SetHealth(&health);
        return lifebar;
    };
    Health& player = duelHealth("PlayerHealth");
    Health& boss = duelHealth("BossHealth");
    ui.canvas = &screen;
    ui.playerHealth = &player;
    ui.bossHealth = &boss;
    ui.playerLifebar = &bar("PlayerLifebar", player);
    ui.bossLifebar = &bar("BossLifebar", boss);
    ui.feedbackText = &AddLabel(screen, "Feedback");
    ui.feedbackWords = {"Great!", "Awesome!", "Super!", "Wow!"};
    Engine::SceneObject& damage = scene.CreateObject("Damage", &screen);
    ui.damageRect = &damage;
    ui.playerDamage = &AddLabel(damage, "PlayerDamage");
    ui.enemyDamage = &AddLabel(damage, "EnemyDamage");
    ui.tapFastToKill = &scene.CreateObject("TapFastToKill", &screen);
}

// A short burst where a duel blow lands.
std::shared_ptr<const Engine::Template> HitEffect() {
    return std::make_shared<const Engine::Template>("BossHitEffect", [](Engine::SceneObject& root) {
        Engine::ParticleSystemDesc desc;
        desc.duration = 0.5f;
        desc.looping = false;
        desc.startLifetimeMin = 0.3f;
        desc.startLifetimeMax = 0.5f;
        desc.startSpeedMin = 2.0f;
        desc.startSpeedMax = 4.0f;
        desc.startSizeMin = 0.1f;
        desc.startSizeMax = 0.2f;
        desc.startColor = {1.0f, 0.9f, 0.55f, 1.0f};
        desc.shapeRadius = 0.2f;
        desc.rateOverTime = 0.0f;
        desc.bursts = {Engine::ParticleBurst{0.0f, 12, 1, 0.01f}};
        desc.shapeAngle = 180.0f;
        desc.maxParticles = 16;
        root.AddComponent<Engine::ParticleSystem>(desc);
    });
}

// The catalogue's landing strip, its eject line and segments sharing the scene's multiplier value
// (the strip's template carries no reference to a value of the scene it is placed in).
std::shared_ptr<const Engine::Template> SharingMultiplier(std::shared_ptr<const Engine::Template> strip,
                                                          const char* key) {
    if (!strip) return strip;
    const std::string name = strip->Name();
    return std::make_shared<const Engine::Template>(name, [strip, key](Engine::SceneObject& root) {
        strip->BuildInto(root);
        Engine::ObservableValue<int>& multiplier = Engine::DataStore::Of(root.GetScene()).Value<int>(key);
        std::vector<BossEjectLine*> lines;
        root.GetComponentsInChildren(lines, true);
        for (BossEjectLine* line : lines)
            line->multiplier = &multiplier;
        std::vector<LandingStripSegment*> segments;
        root.GetComponentsInChildren(segments, true);
        for (LandingStripSegment* segment : segments) {
            segment->multiplierData = &multiplier;
            LandingStripHighlight& highlight = segment->Object().AddComponent<LandingStripHighlight>();
            highlight.SetSegment(segment);
            highlight.SetMultiplier(&multiplier);
        }
    });
}

template <typename T> T& AddPhase(Engine::SceneObject& phases, const char* name) {
    return phases.GetScene().CreateObject(name, &phases).AddComponent<T>();
}

// What one volley of each collection character's weapon deals (its bullet's damage times its fire
// groups), read from the riders' and weapons' files, for the gallery's weapon panel.
std::function<int(const Unlockable&)> WeaponDamageLookup(const AssetLibrary& assets) {
    auto damage = std::make_shared<std::map<const Engine::Template*, int>>();
    for (const auto& [name, rider] : assets.Riders()) {
        const auto weapon = assets.Weapons().find(rider.weapon);
        if (weapon == assets.Weapons().end()) continue;
        const WeaponData& data = weapon->second;
        if (const auto recipe = assets.FindRider(name))
            (*damage)[recipe.get()] = data.bullet.damage * static_cast<int>(data.groups.size());
    }
    return [damage](const Unlockable& unlockable) {
        const auto it = damage->find(unlockable.Prefab().get());
        return it == damage->end() ? 0 : it->second;
    };
}
} // namespace

void GameScene::ConfigureCatalogue(LevelManager& manager, const AssetLibrary& assets) {
    assets.Configure(manager);
    manager.LandingStripPrefab = SharingMultiplier(manager.LandingStripPrefab, MULTIPLIER_KEY);
}

void GameScene::InitializeAtGameStart(Engine::SettingsStore& settings) {
    OpaqueIfNotMenuPhase::InitializeAtGameStart(settings);
}

GameScene GameScene::Build(Engine::Scene& scene, const AssetLibrary& assets, const Options& options) {
    GameScene game;
    SceneKeep& keep = scene.Service<SceneKeep>();
    // Riders come from the assets; the built-in recipes stand in where the catalogue names none.
    std::shared_ptr<const Engine::Template> defaultRider = options.defaultRider    ? options.defaultRider
                                                           : assets.DefaultRider() ? assets.DefaultRider()
                                                                                   : RiderRecipe::Default();
    std::shared_ptr<const Engine::Template> specialRide = options.specialRide    ? options.specialRide
                                                          : assets.SpecialRide() ? assets.SpecialRide()
                                                                                 : RiderRecipe::Special();
    keep.items.push_back(defaultRider);
    keep.items.push_back(specialRide);
    // The collection: the assets' catalogue, bound to this scene's stored settings when the
    // manager is created, and this start's player save.
    game._save = std::make_shared<Game::Meta::PlayerSave>(assets.Collection());
    keep.items.push_back(assets.Collection());

    const glm::vec2 screen{static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)};
    scene.GetInput().SetScreenSize(screen);

    // --- managers and single-instance components
    Engine::SceneObject& managers = scene.CreateObject("Managers");
    LevelManager& manager = managers.AddComponent<LevelManager>();
    ConfigureCatalogue(manager, assets);
    // The render pipeline's water light, which each level switches on or off.
    Engine::ForwardRendererData& renderer = Engine::ForwardRendererData::Of(scene);
    renderer.Add<Engine::WaterCausticsFeature>();
    manager.forwardRendererData = &renderer;
    game._manager = &manager;
    game._touch = &managers.AddComponent<TouchInput>();
    CurrencyGems& gems = managers.AddComponent<CurrencyGems>();
    CurrencyKeys& keys = managers.AddComponent<CurrencyKeys>();
    Unlockables& unlockables = managers.AddComponent<Unlockables>();
    unlockables.SetMetaAssets(assets.Collection());
    unlockables.SetPlayerSave(game._save);
    managers.AddComponent<AllThemes>().SetThemes(assets.LevelThemes());
    // The themable background, ground and sky every level build dresses.
    GameSceneThemes::Add(scene);
    managers.AddComponent<Detonator>();
    managers.AddComponent<VanticEvents>().SetManager(&manager);
    managers.AddComponent<RemoteConfig>().runningInEditor = options.developmentBuild;
    managers.AddComponent<AdManager>();
    // The rewarded-video layer: the service registers itself in the data store's registry when
    // created; its analytics listen before their first tick.
    managers.AddComponent<Ads::QuorexRewardedVideoService>();
    managers.AddComponent<Ads::QuorexRewardedVideoAnalytics>();
    TesterTools& tester = managers.AddComponent<TesterTools>();
    // The chest room's nine rewards: the ranges each chest's gems are drawn from.
    Morvane::Rewards& chestRewards = managers.AddComponent<Morvane::Rewards>();
    std::vector<GemReward> chestTemplates;
    for (const ChestRewardData& chest : assets.Catalogue().chestRewards)
        chestTemplates.emplace_back(chest.min, chest.max);
    chestRewards.SetAwards(std::move(chestTemplates));
    game._rewards = &chestRewards;

    // --- the camera rig: the glide moves the rig, the shake moves the lens below it
    Engine::SceneObject& rig = scene.CreateObject("GameCamera");
    DefaultCamera& camera = rig.AddComponent<DefaultCamera>();
    Engine::SceneObject& lensObject = scene.CreateObject("Main Camera", &rig);
    Engine::Camera& lens = lensObject.AddComponent<Engine::Camera>();
    const CameraData& filming = assets.Catalogue().camera;
    lens.SetFieldOfView(filming.fieldOfView);
    lens.SetScreenSize(options.screenWidth, options.screenHeight);
    camera.SetCamera(&lens);
    camera.SetReferenceAspect(filming.referenceAspect);
    camera.SetMovementSmooth(filming.movementSmooth);
    camera.SetRotationSmooth(filming.rotationSmooth);
    camera.SetFieldOfViewSpeed(filming.fieldOfViewSpeed);
    camera.SetBigBossMovementSmooth(filming.bigBossMovementSmooth);
    // The circle around the rider before the duel, at a pace that does not keep the player waiting.
    camera.SetRotateSpeed(filming.circleDegreesPerSecond);
    // Shown while the camera follows a thrown boss.
    scene.CreateObject("Windlines", &rig).SetActive(false);
    CameraShake& shake = lensObject.AddComponent<CameraShake>();
    managers.AddComponent<CameraShaker>().SetShaker(&shake);
    game._camera = &camera;
    // Both fighters in the frame wherever the monster stands.
    FightView& fightView = managers.AddComponent<FightView>();
    fightView.battle = {filming.battleFight.placed, filming.battleFight.at, filming.battleFight.lookShare};
    fightView.tapBattle = {filming.tapBattleFight.placed, filming.tapBattleFight.at,
                           filming.tapBattleFight.lookShare};

    // The centre-line follower and the views the camera takes from it.
    Engine::SceneObject& followerObject = scene.CreateObject("PlayerFollower");
    PlayerFollower& follower = followerObject.AddComponent<PlayerFollower>();
    Followable& centre = followerObject.AddComponent<Followable>();
    // The views slide sideways with a share of the rider's steering where the camera data asks.
    CameraViewSway& sway = followerObject.AddComponent<CameraViewSway>();
    const auto view = [&followerObject, &sway](const char* name, const CameraViewData& data) {
        CameraFollowPoint& point =
            CameraFollowPoint::AddView(followerObject, name, data.at, data.look, data.fieldOfView);
        sway.Add(point, data.followSteering);
        return &point;
    };
    centre.SetMain(view("MainView", filming.main));
    centre.SetBattle(view("BattleView", filming.battle));
    centre.SetEndBoss(view("EndBossView", filming.endBoss));
    centre.SetStart(view("StartView", filming.start));
    centre.SetTap(view("TapView", filming.tap));
    centre.SetEnemyTap(view("EnemyTapView", filming.enemyTap));
    centre.SetShop(view("ShopView", filming.shop));
    follower.SetFollowable(&centre);
    managers.AddComponent<FollowableManager>().PlayerFollowable = &follower;

    // --- the screens
    Engine::SceneObject& canvas = scene.CreateObject("Canvas");
    Engine::SceneObject* coverImage = nullptr;
    UI_Phase& cover = AddScreen(canvas, "Cover", &coverImage);
    Engine::Graphic& coverGraphic = coverImage->AddComponent<Engine::Graphic>(glm::vec4(0, 0, 0, 1));
    coverImage->AddComponent<OpaqueIfNotMenuPhase>().SetGraphic(&coverGraphic);
    Engine::SceneObject* startContent = nullptr;
    UI_Phase& startScreen = AddScreen(canvas, "StartScreen", &startContent);
    startContent->AddComponent<CurrentLevelLabel>().SetLevelManager(&manager);
    // The begin button, low in the middle of the screen; a press on it never starts the ride.
    UI_Button& beginButton = scene.CreateObject("BeginButton", startContent)
                                 .AddComponent<UI_Button>(glm::vec2(screen.x * 0.35f, screen.y * 0.06f),
                                                          glm::vec2(screen.x * 0.65f, screen.y * 0.14f));
    game._beginButton = &beginButton;
    UI_Phase& hud = AddScreen(canvas, "Hud");
    UI_Phase& chestRoom = AddScreen(canvas, "ChestRoom");
    UI_Phase& progressScreen = AddScreen(canvas, "ProgressScreen");
    // On the screen's root, which stays active while its content is hidden: the resume rule asks
    // the stored claim flag at the first start, and a component on a hidden object has not read it.
    UI_ProgressPhase& progressPanel = progressScreen.Object().AddComponent<UI_ProgressPhase>();
    UI_Phase& defeatScreen = AddScreen(canvas, "DefeatScreen");
    // On the root, which stays active: it hears the defeat phase begin before its screen shows.
    UI_Defeat& defeatPanel = defeatScreen.Object().AddComponent<UI_Defeat>();
    UI_Phase& bossScreen = AddScreen(canvas, "BossScreen");
    BuildBossScreen(bossScreen.Object());
    UI_Phase& reportScreen = AddScreen(canvas, "ReportScreen");
    UI_Phase& goToChestRoomScreen = AddScreen(canvas, "GoToChestRoomScreen");
    UIGallery& gallery = scene.CreateObject("Gallery", &canvas).AddComponent<UIGallery>();
    gallery.SetMetaAssets(assets.Collection());
    gallery.SetPlayerSave(game._save);
    gallery.epicRarity = RarityType::Legendary;
    gallery.onSelectionChanged = std::make_shared<UnlockableEvent>("OnSelectionChanged");
    gallery.onItemBought = std::make_shared<UnlockableEvent>("OnItemBought");
    Engine::SceneObject& offerObject = scene.CreateObject("BonusLevelOffer", &canvas);
    offerObject.SetActive(false);
    UI_BonusLevelOffer& offer = offerObject.AddComponent<UI_BonusLevelOffer>();

    // --- the phases, in list order
    Engine::SceneObject& phases = scene.CreateObject("Phases");
    FadeInPhase& fadeIn = AddPhase<FadeInPhase>(phases, "FadeInPhase");
    fadeIn.SetPhaseUI(&cover);
    fadeIn.SetBuilderPhase<LevelBuilderPhase>();
    LevelBuilderPhase& builder = AddPhase<LevelBuilderPhase>(phases, "LevelBuilderPhase");
    builder.SetDefault(defaultRider);
    builder.SetUnlockables(&unlockables);
    builder.SetPlayerSave(game._save);
    FadeOutPhase& fadeOut = AddPhase<FadeOutPhase>(phases, "FadeOutPhase");
    fadeOut.SetPhaseUI(&cover);
    fadeOut.SetLevelManager(&manager);
    TapToBeginPhase& tapToBegin = AddPhase<TapToBeginPhase>(phases, "TapToBeginPhase");
    tapToBegin.SetPhaseUI(&startScreen);
    tapToBegin.SetTouchInput(game._touch.Get());
    tapToBegin.SetButton(&beginButton);
    tapToBegin.SetBonusLevelOffer(&offer);
    MainPhase& main = AddPhase<MainPhase>(phases, "MainPhase");
    main.SetPhaseUI(&hud);
    LevelBossPhase& boss = AddPhase<LevelBossPhase>(phases, "LevelBossPhase");
    boss.SetPhaseUI(&bossScreen);
    boss.SetTouchInput(game._touch.Get());
    boss.SetHitVfx(HitEffect());
    boss.duelViewOffset = filming.duelViewOffset;
    boss.duelViewFov = filming.duelViewFieldOfView;
    boss.cutToDuelView = filming.duelCut;
    boss.bossDamagedShake = std::make_shared<const ShakePreset>();
    boss.playerDamagedShake = std::make_shared<const ShakePreset>();
    Engine::DataStore& data = Engine::DataStore::Of(scene);
    boss.multiplier = &data.Value<int>(MULTIPLIER_KEY);
    boss.collectedGemsInLevel = &data.Value<int>(LEVEL_GEMS_KEY);
    progressPanel.SetCollectedGems(&data.Value<int>(LEVEL_GEMS_KEY));
    VictoryPhase& victory = AddPhase<VictoryPhase>(phases, "VictoryPhase");
    victory.SetUnlockables(&unlockables);
    victory.SetRewards(&chestRewards);
    DefeatPhase& defeat = AddPhase<DefeatPhase>(phases, "DefeatPhase");
    defeat.SetPhaseUI(&defeatScreen);
    defeat.SetDefeat(&defeatPanel);
    RewardsPhase& rewards = AddPhase<RewardsPhase>(phases, "RewardsPhase");
    rewards.SetPhaseUI(&chestRoom);
    ProgressPhase& progress = AddPhase<ProgressPhase>(phases, "ProgressPhase");
    progress.SetPhaseUI(&progressScreen);
    progress.SetProgressScreen(&progressPanel);
    progress.SetLevelManager(&manager);
    ReportPhase& report = AddPhase<ReportPhase>(phases, "ReportPhase");
    report.SetPhaseUI(&reportScreen);
    GoToChestRoomPhase& goToChestRoom = AddPhase<GoToChestRoomPhase>(phases, "GoToChestRoomPhase");
    goToChestRoom.SetPhaseUI(&goToChestRoomScreen);
    camera.SetMainPhase(&main);

    // The gallery's events in the world: the camera's shop view, riding, paying.
    ShopListener& shop = managers.AddComponent<ShopListener>();
    shop.playerSave = game._save;
    shop.onItemBought = gallery.onItemBought;
    shop.onItemUnlocked = assets.Collection() ? assets.Collection()->onItemUnlocked : nullptr;
    shop.onItemSelected = gallery.onSelectionChanged;
    shop.builder = &builder;
    shop.cam = &camera;
    shop.Listen(gallery);

    std::vector<Engine::Ref<Phase>> list(PhaseCount);
    list[FadeIn] = &fadeIn;
    list[LevelBuilder] = &builder;
    list[FadeOut] = &fadeOut;
    list[TapToBegin] = &tapToBegin;
    list[Main] = &main;
    list[LevelBoss] = &boss;
    list[Victory] = &victory;
    list[Defeat] = &defeat;
    list[Rewards] = &rewards;
    list[Progress] = &progress;
    list[Report] = &report;
    list[GoToChestRoom] = &goToChestRoom;
    game._phases = list;
    LevelSequence& sequence = managers.AddComponent<LevelSequence>();
    sequence.SetPhases(std::move(list));
    sequence.SetLevelManager(&manager);
    sequence.SetUnlockables(&unlockables);
    sequence.SetResumeIndexes(CHEST_INDEX, PROGRESS_INDEX, REPORT_INDEX);
    game._sequence = &sequence;

    // --- the roster: riders come from the level builder, the special ride from its template
    Characters& roster = managers.AddComponent<Characters>();
    roster.SetCamera(&camera);
    roster.SetSpecialTemplate(specialRide);
    roster.SetReset(&builder);
    roster.SetMove(&main);
    game._roster = &roster;

    // --- what the front-end reads
    LevelResults& results = managers.AddComponent<LevelResults>();
    results.SetPhases(&victory, &defeat);
    game._results = &results;
    GameSounds::Add(managers, assets, game);

    // --- the interface: every screen of the assets, bound by name
    GameScreens& screens = GameScreens::Add(scene, assets, managers, &gems, &keys);
    screens.SetBonusOffer(&offer);
    screens.SetTester(&tester);
    game._screens = &screens;
    // The fight's displays, the duel's and the steering hint on the start screen.
    if (BuiltScreen* combat = screens.Screen("combat")) {
        CombatHud& combatHud = managers.AddComponent<CombatHud>();
        combatHud.Bind(*combat, &roster, &boss, &lens);
        combatHud.SetMultiplier(boss.multiplier.Get(),
                                &data.Value<int>(LevelBossPhase::COLLECTED_GEMS_IN_LEVEL));
        combatHud.SetPickups(&data.Value<int>(LevelBossPhase::COLLECTED_GEMS_IN_LEVEL));
        game._combatHud = &combatHud;
    }
    if (BuiltScreen* start = screens.Screen("start"))
        if (Engine::SceneObject* hint = start->Find("StartHint")) {
            UI_Tutorial& tutorial = managers.AddComponent<UI_Tutorial>();
            tutorial.SetVisuals(hint);
            tutorial.SetTapToBegin(&tapToBegin);
            tutorial.SetLevelManager(&manager);
            // The hand waits for a hesitating player; on the first level it comes sooner.
            tutorial._startTutorialAtStart = false;
            if (Engine::SceneObject* hand = start->Find("StartHand")) hand->AddComponent<UI_DragHint>();
        }
    // Each gem picked up flies from the course to the HUD's gem counter.
    if (BuiltScreen* hudScreen = screens.Screen("hud")) {
        UI_Collector& collector = managers.AddComponent<UI_Collector>();
        collector.SetScreen(hudScreen->Root(), hudScreen->Canvas(), &lens);
        collector.SetGem(assets.FindSprite("gem"), hudScreen->Find("GemsIcon"));
        if (Engine::SceneObject* count = hudScreen->Find("GemsCount"))
            collector.SetGemCounter(count->GetComponent<UI_Currency<CurrencyGems>>());
        // Ammunition picked up flies to the fight's ammunition display.
        if (BuiltScreen* combat = screens.Screen("combat"))
            collector.SetBullet(assets.FindSprite("ammo"), combat->Find("Ammo"), combat->Root(),
                                combat->Canvas());
    }
    ResultScreens::Game after;
    after.sequence = &sequence;
    after.rewards = &chestRewards;
    after.rewardsPhase = &rewards;
    after.chestRoomUI = &chestRoom;
    after.progress = &progressPanel;
    after.progressUI = &progressScreen;
    after.report = &report;
    after.reportUI = &reportScreen;
    after.defeat = &defeatPanel;
    after.defeatPhase = &defeat;
    after.defeatUI = &defeatScreen;
    after.goToChestRoom = &goToChestRoom;
    after.goToChestRoomUI = &goToChestRoomScreen;
    after.gems = &gems;
    game._resultScreens = &ResultScreens::Add(managers, screens, after);
    // The creature the progress screen's filled bar (or a won bonus level) offers, on its own screen.
    if (BuiltScreen* unlock = screens.Screen("monsterUnlock")) {
        UI_MonsterUnlockScreen& unlockScreen = unlock->Root()->AddComponent<UI_MonsterUnlockScreen>();
        unlockScreen.playerSave = game._save;
        unlockScreen.Bind(*unlock);
        progressPanel.SetUnlockScreen(&unlockScreen);
        game._unlockScreen = &unlockScreen;
    }
    // The ride's bar of captured monsters: each capture flies to its kind's button, which rides it.
    if (BuiltScreen* bar = screens.Screen("monsterButtons")) {
        UI_MonsterUnlocker& unlocker =
            scene.CreateObject("MonsterUnlocker").AddComponent<UI_MonsterUnlocker>();
        unlocker.Bind(*bar, &lens);
        game._monsterBar = &unlocker;
    }
    UIGalleryGetMoreGemsButton& moreGems = gallery.Object().AddComponent<UIGalleryGetMoreGemsButton>();
    if (BuiltScreen* galleryScreen = screens.Screen("gallery")) {
        UIGalleryScreen& view = gallery.Object().AddComponent<UIGalleryScreen>();
        view.Bind(gallery, *galleryScreen, screens.Screen("start"), &moreGems);
        game._galleryScreen = &view;
        if (UIGalleryWeaponStats* stats = view.WeaponStats()) stats->damageOf = WeaponDamageLookup(assets);
    }
    // The start screen's special-ride offer, live only while its screen is.
    if (BuiltScreen* start = screens.Screen("start")) {
        UI_RideSpecialAd& special = managers.AddComponent<UI_RideSpecialAd>();
        special._button = start->Get<UI_Button>("RideSpecial");
        special._visuals = start->Find("RideSpecial");
        special._phase = &tapToBegin;
        special._bonusOffer = &offer;
        special.ListenTo(gallery);
    }
    return game;
}

std::vector<std::string> GameScene::Faults() const {
    std::vector<std::string> faults;
    if (const LevelSequence* sequence = _sequence.Get())
        faults = sequence->ConfigurationFaults();
    else
        faults.push_back("GameScene: no phase sequence.");
    if (const LevelManager* manager = _manager.Get()) {
        for (std::string& fault : manager->CatalogueFaults())
            faults.push_back(std::move(fault));
    } else {
        faults.push_back("GameScene: no level catalogue.");
    }
    if (const GameScreens* screens = _screens.Get())
        faults.insert(faults.end(), screens->Faults().begin(), screens->Faults().end());
    if (const CombatHud* combat = _combatHud.Get())
        faults.insert(faults.end(), combat->Faults().begin(), combat->Faults().end());
    if (const ResultScreens* after = _resultScreens.Get())
        faults.insert(faults.end(), after->Faults().begin(), after->Faults().end());
    if (const UIGalleryScreen* gallery = _galleryScreen.Get())
        faults.insert(faults.end(), gallery->Faults().begin(), gallery->Faults().end());
    if (const UI_MonsterUnlockScreen* unlock = _unlockScreen.Get())
        faults.insert(faults.end(), unlock->Faults().begin(), unlock->Faults().end());
    if (const UI_MonsterUnlocker* bar = _monsterBar.Get())
        faults.insert(faults.end(), bar->Faults().begin(), bar->Faults().end());
    return faults;
}

} // namespace Morvane
