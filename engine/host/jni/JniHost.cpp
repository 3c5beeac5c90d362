#include "engine/host/jni/JniHost.h"

#include <atomic>
#include <mutex>

namespace qm {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};
std::mutex g_loaderMutex;
jobject g_loader = nullptr; // global ref, guarded by g_loaderMutex

// AttachCurrentThread takes void** in the desktop JDK's jni.h and JNIEnv** in
// the NDK's; this converts to whichever the header declares.
struct EnvOut {
    JNIEnv** env;
    operator void**() const { return reinterpret_cast<void**>(env); }
    operator JNIEnv**() const { return env; }
};

// Attached for the lifetime of the object when the thread was not attached.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        if (!vm_) return;
        jint rc = vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6);
        if (rc == JNI_EDETACHED) {
            if (vm_->AttachCurrentThread(EnvOut{&env_}, nullptr) == JNI_OK)
                attached_ = true;
            else
                env_ = nullptr;
        } else if (rc != JNI_OK) {
            env_ = nullptr;
        }
    }
    ~ThreadEnv() {
        if (attached_) vm_->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* get() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// True when an exception was pending; it is cleared either way.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jclass loadThroughKeptLoader(JNIEnv* env, const std::string& className) {
    jobject loader = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        if (g_loader) loader = env->NewLocalRef(g_loader);
    }
    if (!loader) return nullptr;
    // ClassLoader.loadClass wants the binary name: dots, not slashes.
    std::string binaryName = className;
    for (char& c : binaryName)
        if (c == '/') c = '.';
    jclass loaderClass = env->GetObjectClass(loader);
    // Every ClassLoader has it, so no exception can be pending after the lookup.
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = env->NewStringUTF(binaryName.c_str());
    // ClassNotFoundException when the loader does not know the class either.
    auto found = name ? static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name)) : nullptr;
    if (clearException(env)) found = nullptr;
    if (name) env->DeleteLocalRef(name);
    env->DeleteLocalRef(loaderClass);
    env->DeleteLocalRef(loader);
    return found;
}

jclass findClass(JNIEnv* env, const std::string& className) {
    jclass cls = env->FindClass(className.c_str());
    if (clearException(env)) cls = nullptr;
    return cls ? cls : loadThroughKeptLoader(env, className);
}

} // namespace

bool JniHost::callStaticVoidMethod(const std::string& className, const std::string& method,
                                   const std::string& signature) {
    ThreadEnv thread(vm_);
    JNIEnv* env = thread.get();
    if (!env) return false;
    // No JNI call is allowed with an exception pending.
    clearException(env);
    jclass cls = findClass(env, className);
    if (!cls) return false;
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (clearException(env)) id = nullptr;
    if (id) {
        env->CallStaticVoidMethod(cls, id);
        clearException(env);
    }
    env->DeleteLocalRef(cls);
    return id != nullptr;
}

void JniHost::setProcessVm(JavaVM* vm) { g_vm = vm; }

JavaVM* JniHost::processVm() { return g_vm; }

void JniHost::setClassLoader(JNIEnv* env, jobject loader) {
    jobject kept = loader ? env->NewGlobalRef(loader) : nullptr;
    jobject old;
    {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        old = g_loader;
        g_loader = kept;
    }
    if (old) env->DeleteGlobalRef(old);
}

bool JniHost::keepClassLoaderOf(JNIEnv* env, const char* className) {
    jclass cls = env->FindClass(className);
    if (clearException(env) || !cls) return false;
    jclass classClass = env->GetObjectClass(cls);
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(cls, getLoader) : nullptr;
    bool ok = !clearException(env) && loader;
    if (ok) setClassLoader(env, loader);
    if (loader) env->DeleteLocalRef(loader);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(cls);
    return ok;
}

} // namespace qm
