// The native methods of the host activity class, under the JNI naming rule
// for it, and the library's load hook. The host may call them on any thread;
// HostNatives posts their effects to the game thread.

#include "engine/host/jni/JniHost.h"
#include "game/state/AdmobHelper.h"
#include "game/state/HostNatives.h"

#include <jni.h>

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    qm::JniHost::setProcessVm(vm);
    // This thread sees the app's classes; the game thread later may not.
    qm::JniHost::keepClassLoaderOf(env, AppActivityClassName);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_quillmere_game_AppActivity_KeybackCalled(JNIEnv*, jclass) {
    HostNatives::KeybackCalled();
}

JNIEXPORT void JNICALL Java_org_quillmere_game_AppActivity_callCppMethod(JNIEnv*, jclass) {
    HostNatives::callCppMethod();
}

JNIEXPORT void JNICALL Java_org_quillmere_game_AppActivity_TimerStart(JNIEnv*, jclass) {
    HostNatives::TimerStart();
}

JNIEXPORT void JNICALL Java_org_quillmere_game_AppActivity_LevelScreenCalled(JNIEnv*, jclass) {
    HostNatives::LevelScreenCalled();
}

JNIEXPORT void JNICALL Java_org_quillmere_game_AppActivity_NextLevelCalled(JNIEnv*, jclass) {
    HostNatives::NextLevelCalled();
}

} // extern "C"
