/*
 * Checks how JSON files in the content folder become live objects, templates through Instantiate
 * and scenes through the engine's scene loader. The fixture writes the files, a test loads them,
 * and the result is read back from the world, the shared hook log and the captured log messages.
 * Buttons in the Welcome scene call a Recorder or load Main, so clicks drive scene changes too. A
 * load asked for between frames has taken effect when the call returns, while one asked for inside
 * a frame waits for that frame's end. A load that fails leaves the current scene standing.
 */
#include <gmock/gmock.h>

#include "CoreFixture.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace lh::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ContentTest : public CoreTest {
  protected:
    // Runs after CoreTest's constructor, so the engine already exists when these files appear.
    // That works because templates and scenes are read when they are asked for, which also lets
    // single tests write more files later.
    ContentTest() {
        Write("templates/ParkSpot.json", R"({"name": "ParkSpot", "children": [
            {"name": "Marker", "components": [{"type": "Recorder", "label": "Marker"}]}]})");
        // The name ends in a space, which the file name spells as %20 while callers ask for
        // "Trailer/Refrigerated " with the plain space. The trailing space must survive in both
        // the path and the object's name.
        Write("templates/Trailer/Refrigerated%20.json", R"({"name": "Refrigerated ",
            "children": [{"template": "ParkSpot", "name": "Spot", "position": [0, 0, 4]}]})");
        // Menu carries a Recorder labelled "Menu", so its hooks and the method Play calls on it
        // show up in the hook log. Drive has two handlers whose order matters: it hides UI first
        // and then loads Main, which removes the objects both handlers refer to.
        Write("scenes/Welcome.json", R"({"objects": [
            {"name": "UI", "layer": "UI", "children": [
              {"name": "Play", "rect": {"size": [300, 80]}, "components": [
                {"type": "Text", "text": "Play", "color": "#66FF29C8"},
                {"type": "Button", "onClick": [
                  {"target": "Menu", "component": "Recorder", "method": "PingWith", "argument": "Main"}]}]}]},
            {"name": "Menu", "tag": "Player", "components": [{"type": "Recorder", "label": "Menu"}]},
            {"name": "Drive", "components": [{"type": "Button", "onClick": [
              {"target": "UI", "setActive": false}, {"loadScene": "Main"}]}]}]})");
        Write("scenes/Main.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Recorder", "label": "Init"}]}]})");
    }
};

TEST_F(ContentTest, InstancesAreNamedAfterTheirTemplateWithClone) {
    GameObject& parent = Make("Map");
    GameObject* spot = engine().Instantiate("ParkSpot", &parent);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->name(), "ParkSpot(Clone)");
    EXPECT_EQ(spot->parent(), &parent);
    // The lookup from the world and the lookup from the instance must meet at the same object.
    // This is checked while there is one clone, since a second one under Map has the same path.
    EXPECT_EQ(world().Find("Map/ParkSpot(Clone)/Marker"), spot->Find("Marker"));
    // No frame has run yet, so Awake and OnEnable come from Instantiate itself. Start would need a
    // frame.
    EXPECT_THAT(HookLog(), ElementsAre("Marker.Awake", "Marker.OnEnable"));

    GameObject* second = engine().Instantiate("ParkSpot", &parent);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, spot) << "every instance is a tree of its own";

    GameObject* trailer = engine().Instantiate("Trailer/Refrigerated ");
    // The last log message is added to the failure text, because Instantiate reports its reason
    // through the log and returns just null.
    ASSERT_NE(trailer, nullptr) << (messages_.empty() ? "" : messages_.back());
    EXPECT_EQ(trailer->name(), "Refrigerated (Clone)");
    // Name and position given beside "template" belong to this use of it, so the child is "Spot"
    // and gets no "(Clone)" suffix, which goes to the root of an instance.
    GameObject* nested = trailer->Find("Spot");
    ASSERT_NE(nested, nullptr) << "a nested template keeps the name given in place";
    EXPECT_EQ(nested->transform().localPosition(), glm::vec3(0, 0, 4));
    EXPECT_NE(nested->Find("Marker"), nullptr);
}

TEST_F(ContentTest, SceneLoadBuildsObjectsWithFieldsHandlersAndReplacesTheOldScene) {
    ASSERT_TRUE(engine().scenes().LoadScene("Welcome").ok());
    EXPECT_EQ(engine().scenes().currentSceneName(), "Welcome");
    GameObject* play = world().Find("UI/Play");
    ASSERT_NE(play, nullptr);
    // The layer is set on UI, Play's parent. Its number is looked up by name, so the test does not
    // depend on where project.json lists it.
    EXPECT_EQ(play->parent()->layer(), engine().settings().NameToLayer("UI"));
    EXPECT_EQ(play->rectTransform()->sizeDelta, glm::vec2(300, 80));
    EXPECT_EQ(play->GetComponent<Text>()->text, "Play");
    // The colour is written as RRGGBBAA in hex: 66 is 102, FF is 255, 29 is 41 and C8 is 200, the
    // alpha.
    EXPECT_EQ(play->GetComponent<Text>()->color, Color::FromBytes(102, 255, 41, 200));
    EXPECT_EQ(world().FindWithTag("Player")->name(), "Menu");

    // Drops the Awake and OnEnable that loading Welcome logged, so what follows comes from the
    // click alone.
    HookLog().clear();
    ASSERT_TRUE(play->GetComponent<Button>()->Click());
    EXPECT_THAT(HookLog(), ElementsAre("Menu.Ping Main"));

    HookLog().clear();
    ASSERT_TRUE(engine().scenes().LoadScene("Main").ok());
    // The old scene is torn down completely before the first object of the new one wakes. Menu
    // logs no Start at any point, because no frame runs in this test.
    EXPECT_THAT(HookLog(),
                ElementsAre("Menu.OnDisable", "Menu.OnDestroy", "Init.Awake", "Init.OnEnable"));
    EXPECT_EQ(world().Find("UI/Play"), nullptr);
    EXPECT_NE(world().Find("Main Camera"), nullptr);
}

TEST_F(ContentTest, HandlersCanShowObjectsAndLoadScenes) {
    ASSERT_TRUE(engine().scenes().LoadScene("Welcome").ok());
    GameObject* ui = world().Find("UI");
    // The load frees UI, so the raw pointer must not be used after the click. Ref turns false when
    // its object is gone and can still be asked.
    Ref<GameObject> uiRef(ui);
    ASSERT_TRUE(world().Find("Drive")->GetComponent<Button>()->Click());
    EXPECT_EQ(engine().scenes().currentSceneName(), "Main");
    EXPECT_FALSE(uiRef) << "the old scene's objects are gone";
    EXPECT_THAT(HookLog(), ::testing::Contains("Menu.OnDestroy"));
}

TEST_F(ContentTest, SceneLoadDuringAFrameHappensAtItsEnd) {
    struct Loader : Component {
        // LoadScene returns into this Update and the result is stored in the component, so the
        // Loader must outlive the call. Swapping the scene at once would free it while its own
        // method is still running.
        void Update() override { ok = engine().scenes().LoadScene("Main").ok(); }
        bool ok = false;
    };
    ASSERT_TRUE(engine().scenes().LoadScene("Welcome").ok());
    world().Find("Menu")->AddComponent<Loader>();
    // One frame is enough: the load requested in Update is carried out before RunFrame returns.
    Frames(1);
    EXPECT_EQ(engine().scenes().currentSceneName(), "Main");
    EXPECT_EQ(world().Find("Menu"), nullptr);
}

TEST_F(ContentTest, AsyncLoadReportsProgressUpToOne) {
    std::string objects;
    // 5000 objects are enough work to need more than one frame. They may share a name, since names
    // need not be unique among siblings.
    for (int i = 0; i < 5000; ++i) {
        objects += (i ? "," : "") + std::string(R"({"name": "Tree"})");
    }
    Write("scenes/Forest.json", R"({"objects": [)" + objects + "]}");

    auto load = engine().scenes().LoadSceneAsync("Forest");
    // The first sample is taken before any frame runs and has to be 0.
    std::vector<float> progress{load->progress()};
    // The limit of 10 frames keeps a load that never finishes from hanging the test, and the
    // ASSERT_TRUE below then reports it.
    for (int frame = 0; frame < 10 && !load->isDone(); ++frame) {
        Frames(1);
        progress.push_back(load->progress());
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(load->error().empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    // More than 3 samples means the one at the start plus at least three frames of loading.
    EXPECT_GT(progress.size(), 3u) << "the load spreads over several frames";
    EXPECT_EQ(engine().scenes().currentSceneName(), "Forest");
    EXPECT_EQ(world().objectCount(), 5000u);
}

TEST_F(ContentTest, MalformedContentNamesFilePointerAndExpectationAndKeepsTheScene) {
    ASSERT_TRUE(engine().scenes().LoadScene("Welcome").ok());
    // The message is a fragment that must occur in the status text, so a case can leave out the
    // file name and check just the part it is about.
    struct Case {
        const char* content;
        const char* message;
    };
    // Syntax errors are located by line, as in "Broken.json:1:", and errors of meaning by a JSON
    // pointer with indices from 0, so "Levels/1" is the second level, "two". The number -3e3333 is
    // well formed but too large for a double, which the JSON library itself rejects. 3000000000
    // lies above the largest 32-bit int, 2147483647, so it is refused for an int field instead of
    // being wrapped.
    const Case cases[] = {
        {R"({"objects": [{"name": "A",})", "scenes/Broken.json:1:"},
        {R"({"objects": [{"name": "A", "position": [-3e3333, 0, 0]}]})",
         "scenes/Broken.json: not valid JSON: [json.exception.out_of_range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/Broken.json: at /objects/0/components/0/type: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Text", "fontSize": "big"}]}]})",
         "at /objects/0/components/0/fontSize: expected a number, got \"big\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Text", "colour": "#fff"}]}]})",
         "at /objects/0/components/0/colour: no such field"},
        {R"({"objects": [{"template": "Missing"}]})",
         "at /objects/0/template: no template 'Missing'"},
        {R"({"objects": [{"name": "A", "tag": "Plyer"}]})", "'Plyer' is not a tag"},
        {R"({"objects": [{"name": "A", "layer": "Rood"}]})", "'Rood' is not a layer"},
        {R"({"objects": [{"name": "A", "children": [{"position": [1, 2, 3]}]}]})",
         "at /objects/0/children/0/name: every object needs a \"name\" string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [
            {"target": "A", "component": "Recorder", "method": "Ping"}]}]}]})",
         "'A' has no Recorder"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "Button", "onClick": [
            {"target": "A", "component": "Recorder", "method": "Pong"}]}]}]})",
         "Recorder has no operation 'Pong'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "number": 3000000000}]}]})",
         "expected a whole number"},
        {R"([1, 2])", "expected the array of the scene's objects"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "rows": [7]}]}]})",
         "at /objects/0/components/0/rows/0: expected an object, got 7"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "rows": [
            {"Name": "Daf", "Prise": 3}]}]}]})",
         "at /objects/0/components/0/rows/0/Prise: no such field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "rows": [
            {"Levels": [1, "two"]}]}]}]})",
         "at /objects/0/components/0/rows/0/Levels/1: expected a whole number"},
    };
    for (const Case& c : cases) {
        Write("scenes/Broken.json", c.content);
        // Each case rewrites the same path, so what was held for the previous case is released
        // before the file is loaded again.
        engine().resources().ReleaseUnused();
        const Status status = engine().scenes().LoadScene("Broken");
        EXPECT_FALSE(status.ok()) << c.content;
        EXPECT_THAT(status.message(), HasSubstr(c.message)) << c.content;
        // Welcome must survive every failed load with its objects in place, which also gives the
        // next case the same starting point.
        EXPECT_EQ(engine().scenes().currentSceneName(), "Welcome");
        EXPECT_NE(world().Find("UI/Play"), nullptr);
    }
}

TEST_F(ContentTest, RecordsInsideFieldsAreReadInOrder) {
    Write("templates/Catalogue.json", R"({"name": "Catalogue", "components": [
        {"type": "Recorder", "rows": [{"Name": "Renault", "Price": 0, "Levels": [1]},
                                      {"Name": "Refrigerated ", "Price": 42000.5}]}]})");
    GameObject* catalogue = engine().Instantiate("Catalogue");
    ASSERT_NE(catalogue, nullptr) << (messages_.empty() ? "" : messages_.back());
    const auto& rows = catalogue->GetComponent<Recorder>()->rows;
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].name, "Renault");
    // The second record leaves out Levels, so its vector keeps the empty default and takes nothing
    // over from the record before it.
    EXPECT_EQ(rows[0].levels, std::vector<int>{1});
    EXPECT_EQ(rows[1].name, "Refrigerated ");
    // 42000.5 can be held exactly by a float, so reading it loses nothing.
    EXPECT_FLOAT_EQ(rows[1].price, 42000.5F);
    EXPECT_TRUE(rows[1].levels.empty());
}

// Records, when it wakes, whether the scene's other roots can already be found.
class RootFinder : public Component {
  public:
    std::string path;
    // Binds the content key "path", which must be registered here because a key that no field
    // claims fails the load.
    void Fields(FieldReader& fields) override { fields("path", path); }

  protected:
    void Awake() override {
        // The lookup happens inside Awake, so the logged word tells what the world held at that
        // moment, not after the load.
        HookLog().push_back(path + (engine().world().Find(path) ? " found" : " missing"));
    }
};

TEST_F(ContentTest, SceneRootsFindEachOtherWhenTheyWake) {
    // The fixture registers Recorder and the UI components, so this type has to be added before a
    // scene can name it.
    engine().registry().Register<RootFinder>("RootFinder");
    Write("scenes/Roots.json", R"({"objects": [
        {"name": "First", "components": [{"type": "RootFinder", "path": "Last/Child"}]},
        {"name": "Last", "children": [{"name": "Child", "components": [
            {"type": "RootFinder", "path": "First"}]}]}]})");
    ASSERT_TRUE(engine().scenes().LoadScene("Roots").ok());
    // First wakes before Last and still finds Last/Child. The scene's whole tree must therefore
    // exist before the first Awake runs; waking each root as it is built would log "missing" here.
    EXPECT_THAT(HookLog(), ElementsAre("Last/Child found", "First found"));
}

// Objects waiting to start or to be destroyed when their scene goes must not be touched after.
TEST_F(ContentTest, SceneChangeFreesWhatWaitsForStartOrDestroyOnce) {
    ASSERT_TRUE(engine().scenes().LoadScene("Welcome").ok());
    Frames(1);
    // Destroy takes effect at the end of a frame and none runs before the next load, so Menu is
    // still queued when its scene goes.
    world().Destroy(*world().Find("Menu"));
    GameObject& late = Make("Late");
    // Late's Recorder has woken but waits for a frame to get its Start, so it is pending as well
    // when Main is loaded.
    late.AddComponent<Recorder>();
    ASSERT_TRUE(engine().scenes().LoadScene("Main").ok());
    ASSERT_TRUE(engine().scenes().LoadScene("Welcome").ok());
    // Clearing here means a Menu.Start seen later belongs to the Menu of the second Welcome and
    // not to the first one, which started in the frame above.
    HookLog().clear();
    Frames(2);
    EXPECT_EQ(world().Find("Late"), nullptr);
    EXPECT_THAT(HookLog(), ::testing::Contains("Menu.Start"));
}

TEST_F(ContentTest, TemplateThatIncludesItselfIsRefused) {
    Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    // Expanding a template inside itself would never end, so the cycle is detected, logged and
    // answered with null.
    EXPECT_EQ(engine().Instantiate("Loop"), nullptr);
    ASSERT_FALSE(messages_.empty());
    EXPECT_THAT(messages_.back(), HasSubstr("template 'Loop' includes itself"));
    // From the templates folder this path leads to project.json, which the fixture did write, and
    // Instantiate still returns null.
    EXPECT_EQ(engine().Instantiate("../project"), nullptr);
}

}  // namespace
}  // namespace lh::test
