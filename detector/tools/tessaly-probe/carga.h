/* Load runs of the exported interface: several instances detecting at once,
   and rounds of start, stop from another thread, restart from the completion
   callback and destroy during a run. Any host can run them, whether it links
   the library or binds its exports at run time; tessaly-probe offers them on
   the command line and the host tests run them over the simulated machine.

   No run waits for a time: every wait is for an event of the library (a
   completion call, a start or stop returning), so a fault shows as a wrong
   count or text, or as a hang that the caller's time limit ends. */
#ifndef TESSALY_CARGA_H
#define TESSALY_CARGA_H

#include "tessaly.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The exports, as the host reaches them. */
struct tsl_exportes {
  TSL_HANDLE(TSL_CALL* create)(void);
  void(TSL_CALL* destroy)(TSL_HANDLE);
  int32_t(TSL_CALL* databaseVersion)(TSL_HANDLE);
  int32_t(TSL_CALL* setVendorFilters)(TSL_HANDLE, uint32_t, uint32_t, uint32_t, uint32_t);
  int32_t(TSL_CALL* initalizeEx)(TSL_HANDLE, int32_t, uint32_t, int32_t);
  int32_t(TSL_CALL* start)(TSL_HANDLE);
  int32_t(TSL_CALL* startEx)(TSL_HANDLE, tsl_completion, void*);
  int32_t(TSL_CALL* stop)(TSL_HANDLE);
  int32_t(TSL_CALL* isRunning)(TSL_HANDLE);
  int32_t(TSL_CALL* getResultsA)(TSL_HANDLE, uint32_t, char*, uint32_t*);
  int32_t(TSL_CALL* getResultsW)(TSL_HANDLE, uint32_t, tsl_wchar*, uint32_t*);
  int32_t(TSL_CALL* shouldDisable)(TSL_HANDLE);
};

#define CARGA_TEXTO 1024

struct carga {
  const struct tsl_exportes* tsl;
  int32_t modo;       /* of tslInitalizeEx; the options mask is the same for all */
  uint32_t opciones;
  uint32_t campos;    /* field flags of the texts compared */
  uint32_t filtro;    /* vendor filter mode and hide-Defender flag of every instance */
  uint32_t ocultar;
  int hilos;          /* host threads, each with instances of its own */
  int rondas;         /* rounds per thread */
  /* The text every run must give; when empty, the first synchronous run
     fills it. */
  char esperado[CARGA_TEXTO];
};

/* Each thread runs, per round, an asynchronous run on one instance and a
   synchronous run on another while the first goes on; both must end (the
   first with exactly one completion call, not running there) with the
   expected text. The instances are made again every few rounds. Returns the
   number of faults, each told on standard error. */
int carga_concurrente(struct carga* c);

/* Each thread, with a stopping thread of its own, runs rounds of these
   kinds: an asynchronous run restarted from its callback a few times while
   the other thread stops it; the same destroyed during the run; a start
   from the host while the previous run is inside its callback; a
   synchronous run stopped from the other thread; a chain of restarts from
   the callback, each callback waiting for the next run's call before it
   returns. Every successful start ends
   in exactly one completion call or one successful stop (or in the destroy);
   a successful stop leaves nothing running; no callback comes after the
   destroy has returned. Returns the number of faults. */
int carga_arranques(struct carga* c);

#ifdef __cplusplus
}
#endif

#endif
