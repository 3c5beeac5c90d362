#pragma once
// HostBridge over JNI: calls static void methods of Java classes, from any
// thread of the process.

#include "engine/host/HostBridge.h"

#include <jni.h>

namespace qm {

class JniHost final : public HostBridge {
public:
    explicit JniHost(JavaVM* vm) : vm_(vm) {}

    // A thread not attached yet is attached for the call and detached after;
    // a thread attached by someone else stays attached. Missing class or
    // method: returns false, calls nothing, leaves no exception pending. An
    // exception thrown by the method itself is cleared (the call still counts).
    bool callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature) override;

    // The VM of this process, kept by JNI_OnLoad; null before that.
    static void setProcessVm(JavaVM* vm);
    static JavaVM* processVm();

    // On Android, FindClass from a thread started in native code sees only the
    // system classes. Lookups that FindClass cannot answer go to this loader
    // (kept as a global ref; null forgets it).
    static void setClassLoader(JNIEnv* env, jobject loader);
    // Keeps the loader of className as FindClass finds it on this thread (call
    // it from JNI_OnLoad or a Java thread). False when the class is not found.
    static bool keepClassLoaderOf(JNIEnv* env, const char* className);

private:
    JavaVM* vm_;
};

} // namespace qm
