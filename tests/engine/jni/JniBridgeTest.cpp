// The host bridge against a real JVM: the game's shared library is loaded by
// the JVM itself (System.load), so its natives are bound by their exported
// names exactly as on a device.

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/host/jni/JniHost.h"
#include "engine/storage/MemoryStore.h"
#include "game/state/AdmobHelper.h"
#include "game/state/GameState.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Exercises calls in both directions between the native code and Java classes in a JVM created
// inside the test process. Calls into Java are checked by reading static int counters of the Java
// classes before and after; the JVM and its classes outlive a single test, so it is the difference
// that counts, not the value. Calls from Java go through callJava, and the tests that use a Java
// thread then step the director to see the effect on the game thread. The fixture resets the
// shared flags and gives its director a fresh host for each test.
constexpr const char* kPartialClass = "org/quillmere/game/PartialActivity";
constexpr const char* kHiddenClass = "org/quillmere/game/HiddenActivity";
constexpr float kFrameSec = 1.0f / 60;

// Each name is used both as a Java method and as the static int field that counts its calls, so
// the spelling has to match the Java class letter for letter.
const std::vector<std::string> kHostMethods = {
    "showBannerAds", "showFullAd",        "hideBannerAds", "keybackNativeAdDialog",
    "extiDialog",    "callRewardedVideo", "shareApp",      "rateUs",
    "moreGames",     "RateUS_PopUp"};

// One VM per process: a JVM cannot be created twice. The main thread stays
// attached to it.
JavaVM* vm() {
    // The static initialiser runs once, on the first call, and attaches the calling thread to the
    // new JVM. A failed creation is remembered as null and not tried again.
    static JavaVM* created = [] {
        std::string classPath = std::string("-Djava.class.path=") + QM_JNI_CLASSES;
        std::string library = std::string("-Dquillmere.native=") + QM_NATIVE_LIB;
        // Misuse of JNI (a call with an exception pending, a bad ref) aborts.
        std::string check = "-Xcheck:jni";
        // The options point into the three strings above, which therefore have to live until
        // JNI_CreateJavaVM returns. nOptions must agree with the number of entries.
        JavaVMOption options[] = {
            {classPath.data(), nullptr}, {library.data(), nullptr}, {check.data(), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the JVM does not know makes the creation fail instead of being dropped
        // silently, so a test run cannot quietly go without the JNI checks.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* jvm = nullptr;
        JNIEnv* env = nullptr;
        // The null is reported by the first assertion in SetUp. The cast gives both returns of the
        // lambda the same type.
        if (JNI_CreateJavaVM(&jvm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return jvm;
    }();
    return created;
}

// Meant for the main thread: GetEnv does not attach its caller, so the result is null on a thread
// the JVM does not know.
JNIEnv* mainEnv() {
    JNIEnv* env = nullptr;
    vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

// Looks up a class of the test, initialising it (and so loading the library).
jclass testClass(JNIEnv* env, const char* name) {
    // A failed lookup leaves a Java exception pending, and most JNI calls are forbidden until it
    // is cleared. It is printed and cleared here, and the caller gets null. A class that was found
    // comes back as a local reference for the caller to delete.
    jclass cls = env->FindClass(name);
    if (!cls) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    return cls;
}

// Reads a counter; "I" is the JNI signature of an int field. The class and the field must exist,
// as the lookups are used unchecked.
int staticInt(const char* className, const char* field) {
    JNIEnv* env = mainEnv();
    jclass cls = testClass(env, className);
    jint value = env->GetStaticIntField(cls, env->GetStaticFieldID(cls, field, "I"));
    // The main thread does not return into Java, which is what normally frees local references, so
    // they would pile up unless deleted by hand.
    env->DeleteLocalRef(cls);
    return value;
}

// A snapshot of the ten counters. Comparing two of them also shows a call that reached the wrong
// method, which a single counter would miss.
std::map<std::string, int> hostCounts() {
    std::map<std::string, int> counts;
    for (const auto& m : kHostMethods)
        counts[m] = staticInt(AppActivityClassName, m.c_str());
    return counts;
}

// Calls a static Java method of the host class from the main thread; true
// when it returned without an exception.
bool callJava(const char* method, const char* signature = "()V") {
    JNIEnv* env = mainEnv();
    jclass cls = testClass(env, AppActivityClassName);
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    // An unknown method gives a null id and leaves NoSuchMethodError pending, so the check below
    // reports it as false just like an exception thrown by the method itself.
    if (id) env->CallStaticVoidMethod(cls, id);
    bool ok = !env->ExceptionCheck();
    if (!ok) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    env->DeleteLocalRef(cls);
    return ok;
}

// Waits for the thread to finish, so fn may capture the caller's locals by reference and the
// caller can read what it wrote without a lock.
template <class F> void onNativeThread(F&& fn) {
    std::thread t(std::forward<F>(fn));
    t.join();
}

class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come first: the other helpers use the JVM without testing it for null.
        ASSERT_NE(vm(), nullptr) << "no JVM";
        jclass host = testClass(mainEnv(), AppActivityClassName);
        ASSERT_NE(host, nullptr);
        mainEnv()->DeleteLocalRef(host);
        // These flags are globals shared by the tests in this process, so what an earlier test
        // left in them is wiped here.
        Is_keyBackClicked = false;
        IS_PrincessMakeUp = IS_PrincessDressUp = false;
        director_.setHost(std::make_unique<qm::JniHost>(vm()));
    }

    qm::Director director_;
};

TEST_F(JniBridge, LoadingTheLibraryKeepsTheVm) {
    EXPECT_EQ(qm::JniHost::processVm(), vm());
}

TEST_F(JniBridge, EachAdmobHelperCallReachesItsJavaMethodOnce) {
    struct Case {
        void (*op)();
        const char* javaMethod;
    };
    const Case cases[] = {
        {AdmobHelper::ShowBanner, "showBannerAds"},
        {AdmobHelper::showAdFullScreen, "showFullAd"},
        {AdmobHelper::HideBanner, "hideBannerAds"},
        {AdmobHelper::keybackNativeAdDialog, "keybackNativeAdDialog"},
        {AdmobHelper::exitDialog, "extiDialog"},
        {AdmobHelper::hint_rewarded, "callRewardedVideo"},
        {AdmobHelper::shareApp, "shareApp"},
        {AdmobHelper::rateUs, "rateUs"},
        {AdmobHelper::moreGames, "moreGames"},
        {AdmobHelper::RateUS_PopUp, "RateUS_PopUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.javaMethod);
        // The expected state is the snapshot with one counter raised by one, so a second call or a
        // call to a neighbouring method fails the comparison too.
        auto expected = hostCounts();
        expected[c.javaMethod]++;
        c.op();
        EXPECT_EQ(hostCounts(), expected);
        EXPECT_FALSE(mainEnv()->ExceptionCheck());
    }
}

TEST_F(JniBridge, MissingClassOrMethodIsANoOpWithNoPendingException) {
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
    };
    // The rows fail at different lookups: the method's name, its signature and the class. Each
    // failed lookup raises a Java exception that the host has to clear before it returns false.
    const Case cases[] = {
        {kPartialClass, "shareApp", "()V"},                       // class without the method
        {AppActivityClassName, "shareApp", "(I)V"},               // method, other signature
        {"org/quillmere/game/NoSuchActivity", "shareApp", "()V"}, // no class at all
    };
    qm::JniHost host(vm());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method + c.signature);
        auto before = hostCounts();
        EXPECT_FALSE(host.callStaticVoidMethod(c.className, c.method, c.signature));
        EXPECT_FALSE(mainEnv()->ExceptionCheck());
        EXPECT_EQ(hostCounts(), before);
    }
    // The same host still works afterwards.
    int before = staticInt(kPartialClass, "showBannerAds");
    EXPECT_TRUE(host.callStaticVoidMethod(kPartialClass, "showBannerAds", "()V"));
    EXPECT_EQ(staticInt(kPartialClass, "showBannerAds"), before + 1);
}

TEST_F(JniBridge, ExceptionThrownByTheHostIsCleared) {
    qm::JniHost host(vm());
    int before = staticInt(kPartialClass, "throwing");
    // True means that the method was found and called, not that it ended well. The raised counter
    // confirms that it ran, and the exception it threw must be gone afterwards.
    EXPECT_TRUE(host.callStaticVoidMethod(kPartialClass, "throwing", "()V"));
    EXPECT_FALSE(mainEnv()->ExceptionCheck());
    EXPECT_EQ(staticInt(kPartialClass, "throwing"), before + 1);
}

TEST_F(JniBridge, NativeThreadIsAttachedForTheCallAndDetachedAfter) {
    qm::JniHost host(vm());
    int before = staticInt(AppActivityClassName, "rateUs");
    bool called = false;
    // Starts with a value that differs from the expected JNI_EDETACHED, so the check cannot pass
    // unless GetEnv really ran.
    jint afterCall = JNI_OK;
    onNativeThread([&] {
        called = host.callStaticVoidMethod(AppActivityClassName, "rateUs", "()V");
        JNIEnv* env = nullptr;
        // Attachment belongs to a thread, so this has to be asked on the same thread, right after
        // the call and before it ends.
        afterCall = vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(afterCall, JNI_EDETACHED);
    EXPECT_EQ(staticInt(AppActivityClassName, "rateUs"), before + 1);

    // A thread attached before the call stays attached.
    EXPECT_TRUE(host.callStaticVoidMethod(AppActivityClassName, "rateUs", "()V"));
    // If the host had detached the main thread as well, GetEnv would give null here, and the later
    // tests would have no environment to work with.
    EXPECT_NE(mainEnv(), nullptr);
}

TEST_F(JniBridge, ClassesFindClassCannotSeeComeFromTheKeptLoader) {
    JNIEnv* env = mainEnv();
    qm::JniHost host(vm());
    // A new native thread has no Java code on its stack, so FindClass there falls back to the
    // system class loader and sees just the class path. That makes the kept loader the one way to
    // reach the hidden class.
    auto callHidden = [&] {
        bool called = false;
        onNativeThread([&] { called = host.callStaticVoidMethod(kHiddenClass, "ping", "()V"); });
        return called;
    };
    // Shows that the class is out of reach beforehand; without this the success further down would
    // prove nothing about the loader.
    EXPECT_FALSE(callHidden());

    jclass cls = testClass(env, AppActivityClassName);
    jmethodID loaderFor =
        env->GetStaticMethodID(cls, "loaderFor", "(Ljava/lang/String;)Ljava/lang/ClassLoader;");
    jstring dir = env->NewStringUTF(QM_JNI_HIDDEN_CLASSES);
    jobject loader = env->CallStaticObjectMethod(cls, loaderFor, dir);
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_NE(loader, nullptr);
    // The setting is static, so it also applies to the host made above. The loader is then used
    // from another thread, where the local reference held here would not be valid.
    qm::JniHost::setClassLoader(env, loader);

    int before = staticInt(AppActivityClassName, "hiddenPings");
    EXPECT_TRUE(callHidden());
    EXPECT_EQ(staticInt(AppActivityClassName, "hiddenPings"), before + 1);

    // Back to the loader the library kept when it was loaded.
    EXPECT_TRUE(qm::JniHost::keepClassLoaderOf(env, AppActivityClassName));
    EXPECT_FALSE(callHidden());
    env->DeleteLocalRef(loader);
    env->DeleteLocalRef(dir);
    env->DeleteLocalRef(cls);
}

TEST_F(JniBridge, EveryNativeIsBoundByItsExportedName) {
    // An unbound native throws UnsatisfiedLinkError, which callJava reports.
    for (const char* native :
         {"KeybackCalled", "callCppMethod", "TimerStart", "LevelScreenCalled", "NextLevelCalled"}) {
        SCOPED_TRACE(native);
        // The JVM looks for a native's exported symbol when the method is first called, not when
        // the library is loaded, so each one has to be called to prove that it is bound.
        EXPECT_TRUE(callJava(native));
    }
}

TEST_F(JniBridge, KeybackFromAJavaThreadLeavesTheSceneAtTheNextFrame) {
    auto scene = std::make_unique<qm::Scene>();
    qm::Scene* first = scene.get();
    director_.runWithScene(std::move(scene));
    // The back-key poller as the picker and the activities run it.
    first->schedule("keyback", [this](float) {
        if (!Is_keyBackClicked) return;
        // Cleared before acting, so one press of the key leads to one change of scene even though
        // the poller runs each frame.
        Is_keyBackClicked = false;
        // This is a request that takes effect at the next step. The scene that owns this callback
        // therefore stays alive while the callback is running.
        director_.replaceScene(std::make_unique<qm::Scene>());
    });
    // With the flag down the poller leaves the scene alone, which shows that the later change
    // comes from the key.
    director_.step(kFrameSec);
    ASSERT_EQ(director_.runningScene(), first);

    ASSERT_TRUE(callJava("keybackFromOwnThread"));
    // Posted, not applied on the Java thread.
    EXPECT_FALSE(Is_keyBackClicked);
    director_.step(kFrameSec); // the poller sees the flag and asks to leave
    EXPECT_FALSE(Is_keyBackClicked);
    director_.step(kFrameSec); // the replacement takes effect
    EXPECT_NE(director_.runningScene(), first);
}

TEST_F(JniBridge, RewardFromAJavaThreadUnlocksTheCurrentItemOnTheGameThread) {
    struct Case {
        bool makeUp, dressUp;
        std::vector<std::string> unlocked;
    };
    // The two flags work independently: with both set both items are unlocked, make-up first, and
    // with neither set the reward writes nothing.
    const Case cases[] = {
        {true, false, {"PrincessMakeUp_Item_lock[3][4]"}},
        {false, true, {"PrincessDressUp_Item_lock[5][6]"}},
        {true, true, {"PrincessMakeUp_Item_lock[3][4]", "PrincessDressUp_Item_lock[5][6]"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "makeUp " << c.makeUp << " dressUp " << c.dressUp);
        // A new store for each row, so its events and flush count start empty. The raw pointer
        // serves for reading after the director has taken ownership.
        auto fresh = std::make_unique<qm::MemoryStore>();
        qm::MemoryStore* store = fresh.get();
        director_.setStore(std::move(fresh));
        IS_PrincessMakeUp = c.makeUp;
        IS_PrincessDressUp = c.dressUp;
        // Four different numbers, so a mix-up between main and sub tool, or between make-up and
        // dress-up, would show in the keys that are written.
        PrincessMakeUp_MainTool_clicked = 3;
        PrincessMakeUp_SubTool_clicked = 4;
        PrincessDressUp_MainTool_clicked = 5;
        PrincessDressUp_SubTool_clicked = 6;

        ASSERT_TRUE(callJava("rewardFromOwnThread"));
        // The reward has been given on the Java thread but no frame has run, so the store must
        // still be untouched; the write belongs to the step below.
        EXPECT_TRUE(store->events().empty()) << "written on the Java thread";
        director_.step(kFrameSec);
        std::vector<std::string> written;
        for (const auto& e : store->events())
            if (e.kind == qm::MemoryStore::Event::Kind::Write) {
                EXPECT_TRUE(e.isBool && e.value == 1) << e.key;
                written.push_back(e.key);
            }
        // Compares the order as well as the keys, and an additional write would fail it too.
        EXPECT_EQ(written, c.unlocked);
        for (const auto& key : c.unlocked)
            EXPECT_TRUE(store->getBool(key)) << key;
        // One flush for each unlocked item, so two when both flags are set and none when neither
        // is.
        EXPECT_EQ(store->flushCount(), static_cast<int>(c.unlocked.size()));
    }
}

} // namespace
