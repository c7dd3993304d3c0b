/* The boundary between the host program and the model library dzm.so.
 *
 * Both sides include this header. Every export is extern "C", takes only C types and lets no
 * exception out. Strings and string lists stay owned by the caller: it passes small structs of
 * callbacks that it implements over its own types, and the library only reads, counts, adds to,
 * clears or assigns through them. Text crossing the boundary is Windows-1252 bytes. Booleans are
 * int (non-zero is true). */
#ifndef DZM_API_H
#define DZM_API_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(DZM_BUILDING_LIBRARY)
#define DZM_EXPORT __attribute__((visibility("default")))
#else
#define DZM_EXPORT
#endif

/* A string owned by the caller. get returns the current text, NUL-terminated; assign replaces
 * it with len bytes (which may hold no NUL). */
typedef struct dzm_text {
  void* self;
  const char* (*get)(void* self);
  void (*assign)(void* self, const char* bytes, size_t len);
} dzm_text;

/* A string list owned by the caller. item returns line i (0-based), NUL-terminated. */
typedef struct dzm_list {
  void* self;
  size_t (*count)(void* self);
  const char* (*item)(void* self, size_t i);
  void (*add)(void* self, const char* bytes, size_t len);
  void (*clear)(void* self);
} dzm_list;

/* Window states passed to Grafieken. */
enum { DZM_WS_NORMAL = 0, DZM_WS_MINIMIZED = 1, DZM_WS_MAXIMIZED = 2 };

/* Runs one calculation set. aAppHandle is the host's main window (opaque; the first handle
 * given is kept). aUitvoerSet receives the path of the kept output set, or an empty text when
 * the run failed, was cancelled or keeps no output set (the progress list is then in the job's
 * ".err" file). The output set, ".log" and ".err" of an earlier run of the job are removed
 * first. When no file could hold the progress list (a full disk: neither the ".log" of a kept
 * output set nor the ".err" in its place, or the ".err" of a run without one), the lines of the
 * list follow that result, each after a LF, the last ones saying why each file was not saved:
 * the result is the text up to its first LF. */
DZM_EXPORT void RunRekenProc(void* aAppHandle, const char* aJobFile, int aBatch,
                             const dzm_text* aUitvoerSet);

/* Identification text by index (0-19); any other index gives an empty text. Index 2 leaves
 * aTekst as passed when the program abbreviation is not "DZM". */
DZM_EXPORT void Identificatie(unsigned char aIndex, const dzm_text* aTekst);

/* Module versions; the list stays unchanged. */
DZM_EXPORT void DllVersies(const dzm_list* aLijst);

/* Report choice. 1 True, 0 False, -1 failure with the message in aFout. After 1 or 0, aFout
 * holds one line ("<output set>: <reason>", lines separated by LF) for each output set left out
 * for want of its currency and each chosen output set that could not be rewritten with its plan
 * number and plan properties; empty when there are none.
 * After those come, for a chosen set left as it was, the output-set lines its rewrite would have
 * given it, each as TAB, the set's index in aDataSets, TAB and the line: the report reads them
 * for that plan in place of the set's own lines of the same names. */
DZM_EXPORT int KiesLayout(int aAutoRun, int* aEuro, const dzm_list* aLayoutSets,
                          const dzm_list* aDataSets, const dzm_text* aFout);

/* Chart windows. 0 done, -1 failure with the message in aFout. */
DZM_EXPORT int Grafieken(int aWindowState, const dzm_list* aDataSets, int aEuro,
                         unsigned char aGrafiek, const dzm_text* aFout);

/* Frees what a run kept (the model and its progress window). */
DZM_EXPORT void CleanUp(void);

/* Signatures for dlsym. */
typedef void (*dzm_RunRekenProc_fn)(void*, const char*, int, const dzm_text*);
typedef void (*dzm_Identificatie_fn)(unsigned char, const dzm_text*);
typedef void (*dzm_DllVersies_fn)(const dzm_list*);
typedef int (*dzm_KiesLayout_fn)(int, int*, const dzm_list*, const dzm_list*, const dzm_text*);
typedef int (*dzm_Grafieken_fn)(int, const dzm_list*, int, unsigned char, const dzm_text*);
typedef void (*dzm_CleanUp_fn)(void);

/* Optional export a model library may have; dzm.so has not. The host's command-line batch runs
 * again while it answers 0 (false) for the last input set of the command line; 1 is true. */
typedef int (*dzm_OVARVeebezetting_fn)(const char* aInvoerBestand);

#ifdef __cplusplus
}
#endif

#endif /* DZM_API_H */
