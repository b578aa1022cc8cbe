/*
 * Drives the exported calls from several host threads at once and counts every departure from what
 * they promise. Correr takes the expected text from one synchronous run, then Lanzar starts the
 * threads, each on its own element of a job array, and joins them before the count is returned.
 * One worker pairs an asynchronous and a synchronous run per round; the other rotates through five
 * kinds of start, stop, restart and destroy. Callbacks, host threads and stopping threads meet
 * through counters kept under a lock, with one signal per host thread that announces each change.
 */
#include "carga.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* ---- threads, locks and signals of the host ------------------------------ */

#ifdef _WIN32
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#endif
#include <windows.h>
/* Both branches define the same names with the same meaning, so the code after the #endif has no
   platform cases. */
typedef CRITICAL_SECTION Cerrojo;
typedef CONDITION_VARIABLE Senal;
static void CerrojoIniciar(Cerrojo* m) { InitializeCriticalSection(m); }
static void CerrojoFin(Cerrojo* m) { DeleteCriticalSection(m); }
static void Cerrar(Cerrojo* m) { EnterCriticalSection(m); }
static void Abrir(Cerrojo* m) { LeaveCriticalSection(m); }
static void SenalIniciar(Senal* s) { InitializeConditionVariable(s); }
static void SenalFin(Senal* s) { (void)s; }
/* The caller holds m, which is released during the wait and held again on return. Wake-ups can be
   spurious on both platforms, so each use sits in a loop that tests its condition again. */
static void Esperar(Senal* s, Cerrojo* m) { SleepConditionVariableCS(s, m, INFINITE); }
/* Wakes every waiter, not one: the host, the stopping thread and a callback can all be waiting on
   the same signal for different conditions. */
static void Avisar(Senal* s) { WakeAllConditionVariable(s); }
static void Ceder(void) { SwitchToThread(); }
/* The new thread receives the address of this struct, so it has to stay in place until the thread
   is joined. */
struct Hilo {
  HANDLE h;
  void (*f)(void*);
  void* arg;
};
static DWORD WINAPI Trampolin(LPVOID p) {
  struct Hilo* h = (struct Hilo*)p;
  h->f(h->arg);
  return 0;
}
static int HiloCrear(struct Hilo* h, void (*f)(void*), void* arg) {
  /* Function and argument are stored before the thread exists, because it may read them before the
     creating call has returned. */
  h->f = f;
  h->arg = arg;
  h->h = CreateThread(NULL, 0, Trampolin, h, 0, NULL);
  return h->h ? 0 : -1;
}
static void HiloEsperar(struct Hilo* h) {
  WaitForSingleObject(h->h, INFINITE);
  CloseHandle(h->h);
}
#else
#include <pthread.h>
#include <sched.h>
typedef pthread_mutex_t Cerrojo;
typedef pthread_cond_t Senal;
static void CerrojoIniciar(Cerrojo* m) { pthread_mutex_init(m, NULL); }
static void CerrojoFin(Cerrojo* m) { pthread_mutex_destroy(m); }
static void Cerrar(Cerrojo* m) { pthread_mutex_lock(m); }
static void Abrir(Cerrojo* m) { pthread_mutex_unlock(m); }
static void SenalIniciar(Senal* s) { pthread_cond_init(s, NULL); }
static void SenalFin(Senal* s) { pthread_cond_destroy(s); }
static void Esperar(Senal* s, Cerrojo* m) { pthread_cond_wait(s, m); }
static void Avisar(Senal* s) { pthread_cond_broadcast(s); }
static void Ceder(void) { sched_yield(); }
struct Hilo {
  pthread_t h;
  void (*f)(void*);
  void* arg;
};
/* Adapts the plain void function to the signature that pthread_create demands. */
static void* Trampolin(void* p) {
  struct Hilo* h = (struct Hilo*)p;
  h->f(h->arg);
  return NULL;
}
static int HiloCrear(struct Hilo* h, void (*f)(void*), void* arg) {
  h->f = f;
  h->arg = arg;
  return pthread_create(&h->h, NULL, Trampolin, h) == 0 ? 0 : -1;
}
static void HiloEsperar(struct Hilo* h) { pthread_join(h->h, NULL); }
#endif

/* ---- faults -------------------------------------------------------------- */

struct Comun {
  struct carga* c;
  Cerrojo m;
  /* Guarded by m while the workers run. Correr touches it without the lock only before they start
     and after they are joined. */
  int fallos;
};

#define MAX_FALLOS_CONTADOS 30

static void Fallo(struct Comun* k, int hilo, int ronda, const char* formato, ...) {
  Cerrar(&k->m);
  /* Counting goes on past the printing limit: with 100 faults, 30 are printed and 100 are
     returned. */
  if (++k->fallos <= MAX_FALLOS_CONTADOS) {
    va_list a;
    va_start(a, formato);
    fprintf(stderr, "hilo %d, ronda %d: ", hilo, ronda);
    vfprintf(stderr, formato, a);
    fputc('\n', stderr);
    va_end(a);
  }
  Abrir(&k->m);
}

/* The ANSI text for the flags, or "<r>" with the code when refused. */
static int32_t Texto(const struct tsl_exportes* tsl, TSL_HANDLE h, uint32_t campos, char* texto) {
  /* Goes in as the capacity, so the caller's buffer must hold CARGA_TEXTO bytes. */
  uint32_t largo = CARGA_TEXTO;
  int32_t r = tsl->getResultsA(h, campos, texto, &largo);
  /* A refusal leaves a text such as "<-1>" in the buffer, so callers can compare strings without
     looking at the code first. */
  if (r != 0) snprintf(texto, CARGA_TEXTO, "<%d>", (int)r);
  return r;
}

/* The caller owns the handle and must destroy it. A refused initialisation is counted as a fault,
   yet the handle still comes back; only a failed creation gives NULL. */
static TSL_HANDLE Nueva(struct Comun* k, int hilo, int ronda, int asincrona) {
  const struct carga* c = k->c;
  TSL_HANDLE h = c->tsl->create();
  if (!h) {
    Fallo(k, hilo, ronda, "tslCreate dio null");
    return NULL;
  }
  c->tsl->setVendorFilters(h, c->filtro, c->ocultar, 0, 0);
  int32_t r = c->tsl->initalizeEx(h, c->modo, c->opciones, asincrona);
  if (r != 0) Fallo(k, hilo, ronda, "tslInitalizeEx dio %d", (int)r);
  return h;
}

/* Varies from round to round where a stop or a destroy lands. */
static unsigned Vueltas(unsigned* semilla) {
  *semilla = *semilla * 1103515245u + 12345u;
  /* Gives 0 to 3999 from the upper bits, since the low bits of such a generator repeat after short
     periods. From a seed of 1 the state becomes 1103527590, the shift leaves 16838 and the result
     is 838. */
  return (*semilla >> 16) % 4000u;
}

/* The delay is a number of polls instead of a time, so it also calls isRunning from this thread
   while the run is going on. */
static void Girar(const struct tsl_exportes* tsl, TSL_HANDLE h, unsigned vueltas) {
  for (unsigned i = 0; i < vueltas; ++i) {
    tsl->isRunning(h);
    /* Gives up the processor after every 256 polls, so that a long spin does not starve the
       threads it is meant to race with. */
    if (i % 256 == 255) Ceder();
  }
}

static int Lanzar(struct Comun* k, void (*f)(void*), void* trabajos, size_t tamano) {
  /* The same rule as in Correr, which sizes the job array; the two must agree or a thread would
     get an element beyond its end. */
  const int n = k->c->hilos > 0 ? k->c->hilos : 1;
  struct Hilo* hilos = (struct Hilo*)calloc((size_t)n, sizeof *hilos);
  if (!hilos) return -1;
  int creados = 0;
  for (; creados < n; ++creados)
    if (HiloCrear(&hilos[creados], f, (char*)trabajos + (size_t)creados * tamano) != 0) break;
  /* The threads already created are joined even when a later one failed, because they use the jobs
     and the shared state of the caller. */
  for (int i = 0; i < creados; ++i) HiloEsperar(&hilos[i]);
  free(hilos);
  if (creados < n) Fallo(k, creados, 0, "no se pudo crear el hilo");
  return 0;
}

/* The text of one synchronous run, when the caller gave none. */
static void Referencia(struct Comun* k) {
  struct carga* c = k->c;
  /* A text given by the caller is kept. Otherwise it is filled here before any worker exists,
     which lets the workers read it without a lock. */
  if (c->esperado[0]) return;
  /* Thread number -1 marks the reference run in the fault messages. */
  TSL_HANDLE h = Nueva(k, -1, 0, 0);
  if (!h) return;
  int32_t r = c->tsl->start(h);
  if (r != 0) Fallo(k, -1, 0, "la corrida de referencia dio %d", (int)r);
  else if (Texto(c->tsl, h, c->campos, c->esperado) != 0) Fallo(k, -1, 0, "sin resultados de referencia");
  c->tsl->destroy(h);
}

struct Trabajo {
  struct Comun* k;
  /* Names the thread in messages, and in Arranques also shifts the order of the round kinds and
     the delays. */
  int indice;
};

/* Runs f on each of the threads, after the reference run. */
static int Correr(struct carga* c, void (*f)(void*)) {
  struct Comun k;
  k.c = c;
  k.fallos = 0;
  CerrojoIniciar(&k.m);
  Referencia(&k);
  const int n = c->hilos > 0 ? c->hilos : 1;
  struct Trabajo* trabajos = (struct Trabajo*)calloc((size_t)n, sizeof *trabajos);
  if (!trabajos) ++k.fallos;
  for (int i = 0; trabajos && i < n; ++i) {
    trabajos[i].k = &k;
    trabajos[i].indice = i;
  }
  /* A fault so far means there is no sound text to compare with, so the threads are not started. */
  if (!k.fallos) Lanzar(&k, f, trabajos, sizeof *trabajos);
  free(trabajos);
  CerrojoFin(&k.m);
  return k.fallos;
}

/* ---- several instances at once ------------------------------------------ */

struct Asincrona {
  const struct tsl_exportes* tsl;
  TSL_HANDLE h;
  uint32_t campos;
  /* Guards the count, the running flag and the text below, which the callback writes and the host
     thread reads. */
  Cerrojo m;
  Senal s;
  /* Completion calls since the instances were last made. */
  int llamadas;
  int32_t corriendo;        /* tslIsRunning seen from the callback */
  char texto[CARGA_TEXTO];  /* the results read in the callback */
};

static void TSL_CALL Completada(void* valor) {
  struct Asincrona* a = (struct Asincrona*)valor;
  /* The library is asked before the lock is taken and into locals, so the lock covers only the
     copying. */
  int32_t corriendo = a->tsl->isRunning(a->h);
  char texto[CARGA_TEXTO];
  Texto(a->tsl, a->h, a->campos, texto);
  Cerrar(&a->m);
  a->corriendo = corriendo;
  memcpy(a->texto, texto, sizeof texto);
  /* Raised in the same locked section as the copies, so a host that sees the new count also sees
     the flag and text of that call. */
  ++a->llamadas;
  Avisar(&a->s);
  Abrir(&a->m);
}

static void Concurrente(void* arg) {
  struct Trabajo* t = (struct Trabajo*)arg;
  struct Comun* k = t->k;
  const struct carga* c = k->c;
  const struct tsl_exportes* tsl = c->tsl;
  struct Asincrona a;
  memset(&a, 0, sizeof a);
  a.tsl = tsl;
  a.campos = c->campos;
  CerrojoIniciar(&a.m);
  SenalIniciar(&a.s);
  TSL_HANDLE sincrona = NULL;
  /* Successful asynchronous starts since the instances were last made, to be matched by
     a.llamadas. */
  int esperadas = 0;
  char texto[CARGA_TEXTO];
  for (int ronda = 0; ronda < c->rondas; ++ronda) {
    /* True in rounds 0, 16, 32 and so on. In round 0 both handles are still null from the memset,
       so nothing is destroyed. */
    if (ronda % 16 == 0) {
      /* Fresh instances now and then: creation, initialisation and
         destruction go on beside the other threads' runs too. */
      if (a.h) tsl->destroy(a.h);
      if (sincrona) tsl->destroy(sincrona);
      a.h = Nueva(k, t->indice, ronda, 1);
      sincrona = Nueva(k, t->indice, ronda, 0);
      Cerrar(&a.m);
      /* Reset after the old instance is destroyed and before the new one starts, so both counts
         speak of the same instance. */
      a.llamadas = esperadas = 0;
      Abrir(&a.m);
      /* Whichever of the two was created is destroyed after the loop. */
      if (!a.h || !sincrona) break;
    }
    int32_t r = tsl->startEx(a.h, Completada, &a);
    if (r != 0) {
      Fallo(k, t->indice, ronda, "tslStartEx dio %d", (int)r);
      /* Nothing was started, so no completion call is due and waiting for one would hang. */
      continue;
    }
    ++esperadas;
    /* Blocks this thread until its own run ends, while the asynchronous run may still be going on
       the other instance. */
    r = tsl->start(sincrona);
    if (r != 0) {
      Fallo(k, t->indice, ronda, "tslStart sincrono dio %d", (int)r);
    } else {
      Texto(tsl, sincrona, c->campos, texto);
      if (strcmp(texto, c->esperado) != 0) Fallo(k, t->indice, ronda, "corrida sincrona: \"%s\"", texto);
    }

    /* The wait ends at the expected count or above it, so a surplus call, say 4 for 3 runs, gets
       through and is reported below. */
    Cerrar(&a.m);
    while (a.llamadas < esperadas) Esperar(&a.s, &a.m);
    int llamadas = a.llamadas;
    int32_t corriendo = a.corriendo;
    memcpy(texto, a.texto, sizeof texto);
    Abrir(&a.m);
    if (llamadas != esperadas) Fallo(k, t->indice, ronda, "%d llamadas de fin para %d corridas", llamadas, esperadas);
    if (corriendo != 0) Fallo(k, t->indice, ronda, "corriendo durante su llamada de fin");
    if (strcmp(texto, c->esperado) != 0) Fallo(k, t->indice, ronda, "en la llamada de fin: \"%s\"", texto);
    /* The count rises before the callback returns, so this may be asked while the callback is
       still finishing; the answer must be 0 even then. */
    if (tsl->isRunning(a.h) != 0) Fallo(k, t->indice, ronda, "sigue corriendo tras su llamada de fin");
    Texto(tsl, a.h, c->campos, texto);
    if (strcmp(texto, c->esperado) != 0) Fallo(k, t->indice, ronda, "corrida asincrona: \"%s\"", texto);
  }
  /* The instances go before the signal and the lock, which the completion callback uses. */
  if (a.h) tsl->destroy(a.h);
  if (sincrona) tsl->destroy(sincrona);
  SenalFin(&a.s);
  CerrojoFin(&a.m);
}

int carga_concurrente(struct carga* c) { return Correr(c, Concurrente); }

/* ---- start, stop, restart and destroy ------------------------------------ */

enum { kParadaReinicios, kDestruirCorriendo, kInicioEnAviso, kParadaSincrona, kReinicioEsperado, kTiposRonda };

/* The user value of one start: which start a completion call belongs to. */
struct Usuario {
  struct Banco* b;
  /* Kept per start, so that two calls for one start and none for another are noticed even when the
     totals agree. */
  int llamadas;
};

/* One host thread's round and its stopping thread, under one lock. */
struct Banco {
  struct Comun* k;
  int indice, ronda, tipo;
  Cerrojo m;
  Senal s;
  TSL_HANDLE h;
  /* the round */
  int reinicios;  /* restarts the callback still makes */
  int arranques;  /* successful starts, the host's and the callback's */
  int llamadas;   /* completion calls */
  int finales;    /* completion calls that made no restart */
  int devueltas;  /* completion calls that have returned */
  /* Stays set until the next round clears it; kInicioEnAviso waits for it before its second start. */
  int dentro;     /* a completion call has begun */
  int destruida;  /* tslDestroy has returned */
  /* the stopping thread */
  int pedida, hecha, terminar;
  /* Polls of isRunning to make before calling stop. */
  unsigned vueltas;
  int32_t parada;            /* what its tslStop gave */
  int32_t corriendoDespues;  /* tslIsRunning right after a successful stop */
};

/* Works in three steps: count the call and decide on a restart under the lock, query and restart
   without it, then record the outcome under it again. Calls of successive runs can overlap, since
   a restarted run may finish before the call that started it returns. */
static void TSL_CALL EnRonda(void* valor) {
  struct Usuario* u = (struct Usuario*)valor;
  struct Banco* b = u->b;
  const struct tsl_exportes* tsl = b->k->c->tsl;
  Cerrar(&b->m);
  if (b->destruida) Fallo(b->k, b->indice, b->ronda, "llamada de fin tras tslDestroy");
  /* The ordinal of this call; in kReinicioEsperado a count above it shows that the next run's call
     has arrived. */
  const int propia = ++b->llamadas;
  ++u->llamadas;
  b->dentro = 1;
  const int reiniciar = b->reinicios > 0;
  if (reiniciar) --b->reinicios;
  const int tipo = b->tipo;
  Avisar(&b->s);
  Abrir(&b->m);

  /* Not running any more, and the results are there (unless the host is
     destroying the instance, which refuses the texts from then on). */
  if (tsl->isRunning(b->h) != 0) Fallo(b->k, b->indice, b->ronda, "corriendo durante su llamada de fin");
  char texto[CARGA_TEXTO];
  int32_t r = Texto(tsl, b->h, b->k->c->campos, texto);
  if ((r == 0 || tipo != kDestruirCorriendo) && strcmp(texto, b->k->c->esperado) != 0)
    Fallo(b->k, b->indice, b->ronda, "en la llamada de fin: \"%s\"", texto);
  /* The lock must be free here, because the callback of the restarted run takes it too. The -1
     only stands for no restart made. */
  int32_t s = reiniciar ? tsl->start(b->h) : -1;
  if (reiniciar && s != 0 && tipo != kDestruirCorriendo)
    Fallo(b->k, b->indice, b->ronda, "reinicio desde la llamada de fin: %d", (int)s);

  Cerrar(&b->m);
  /* The run it started goes ahead meanwhile and makes its own call. */
  if (tipo == kReinicioEsperado && reiniciar && s == 0)
    while (b->llamadas <= propia) Esperar(&b->s, &b->m);
  /* The new run may have counted its own call before this start is counted, so starts can lag
     behind calls for a moment. The host therefore waits until devueltas equals llamadas before it
     compares the totals. */
  if (reiniciar && s == 0) ++b->arranques;
  else ++b->finales;
  ++b->devueltas;
  Avisar(&b->s);
  Abrir(&b->m);
}

/* One thread serves all the rounds of its host thread, carrying out one stop per request until
   terminar is set. */
static void Parar(void* arg) {
  struct Banco* b = (struct Banco*)arg;
  const struct tsl_exportes* tsl = b->k->c->tsl;
  Cerrar(&b->m);
  for (;;) {
    while (!b->pedida && !b->terminar) Esperar(&b->s, &b->m);
    if (b->terminar) break;
    b->pedida = 0;
    /* The round's values are copied under the lock, which is then released so that the host and
       the callbacks can go on during the polls and the stop. */
    TSL_HANDLE h = b->h;
    unsigned vueltas = b->vueltas;
    const int asincrona = b->tipo != kParadaSincrona;
    Abrir(&b->m);
    Girar(tsl, h, vueltas);
    int32_t r = tsl->stop(h);
    /* Asked at once and on this thread, before the host can do anything in answer to the stop. A
       refused stop or a synchronous round records 0. */
    int32_t despues = asincrona && r == 0 ? tsl->isRunning(h) : 0;
    Cerrar(&b->m);
    b->parada = r;
    b->corriendoDespues = despues;
    /* Set together with the results, so whoever sees it can read them. */
    b->hecha = 1;
    Avisar(&b->s);
  }
  Abrir(&b->m);
}

static void PedirParada(struct Banco* b, unsigned vueltas) {
  Cerrar(&b->m);
  b->vueltas = vueltas;
  /* Cleared in the same locked section that makes the request, so a later wait cannot take the
     previous stop for this one. */
  b->hecha = 0;
  b->pedida = 1;
  Avisar(&b->s);
  Abrir(&b->m);
}

/* Needs an earlier PedirParada, or it would wait for good. The flag stays set, so waiting twice
   for the same stop is harmless. */
static void EsperarParada(struct Banco* b) {
  Cerrar(&b->m);
  while (!b->hecha) Esperar(&b->s, &b->m);
  Abrir(&b->m);
}

/* An asynchronous start, counted when it succeeds. */
static int Arrancar(struct Banco* b, TSL_HANDLE h, struct Usuario* u, const char* que) {
  int32_t r = b->k->c->tsl->startEx(h, EnRonda, u);
  if (r != 0) {
    Fallo(b->k, b->indice, b->ronda, "%s dio %d", que, (int)r);
    return -1;
  }
  /* Counted only after startEx has returned, by which time the callback may already have counted
     its call. */
  Cerrar(&b->m);
  ++b->arranques;
  Abrir(&b->m);
  return 0;
}

static void Ronda(struct Banco* b, int ronda, int tipo, unsigned* semilla) {
  struct Comun* k = b->k;
  const struct tsl_exportes* tsl = k->c->tsl;
  const int hilo = b->indice;
  /* These live on the stack while callbacks hold their addresses, so the instance is destroyed on
     every path before the function returns. */
  struct Usuario primero = {b, 0}, segundo = {b, 0};
  int pedida = 0;
  TSL_HANDLE h = Nueva(k, hilo, ronda, tipo != kParadaSincrona);
  if (!h) return;
  Cerrar(&b->m);
  b->ronda = ronda;
  b->tipo = tipo;
  b->h = h;
  /* In round 7 a kReinicioEsperado chain gets 1 + 7 % 3 = 2 restarts, and the other kinds get 7 %
     4 = 3, except kInicioEnAviso, which gets none. */
  b->reinicios = b->tipo == kInicioEnAviso ? 0 : b->tipo == kReinicioEsperado ? 1 + ronda % 3 : ronda % 4;
  /* Kept aside because the callback counts the field down. */
  const int reinicios = b->reinicios;
  b->arranques = b->llamadas = b->finales = b->devueltas = b->dentro = b->destruida = 0;
  /* Any value but 0 will do: 0 would read as a stop that succeeded. */
  b->parada = 1;
  Abrir(&b->m);

  char texto[CARGA_TEXTO];
  int32_t r;
  switch (tipo) {
    case kParadaReinicios: {
      if (Arrancar(b, h, &primero, "tslStartEx") != 0) break;
      PedirParada(b, Vueltas(semilla));
      pedida = 1;
      /* Over when the stop has returned, either it stopped a run or the
         last run made its completion call, and every call made has returned
         (a restarted run goes on beside the call that started it). */
      Cerrar(&b->m);
      while (!b->hecha || (b->parada != 0 && b->finales == 0) || b->devueltas != b->llamadas)
        Esperar(&b->s, &b->m);
      const int arranques = b->arranques, llamadas = b->llamadas, finales = b->finales;
      const int32_t parada = b->parada, despues = b->corriendoDespues;
      Abrir(&b->m);
      if (parada == 0 && despues != 0) Fallo(k, hilo, ronda, "corriendo tras una parada que dio 0");
      if (tsl->isRunning(h) != 0) Fallo(k, hilo, ronda, "quedo corriendo");
      /* With two restarts there are 3 starts. If the stop catches the third run, 2 calls and 1
         stop account for them; if it comes too late, 3 calls do. */
      if (arranques != llamadas + (parada == 0))
        Fallo(k, hilo, ronda, "%d arranques, %d llamadas de fin, parada %d", arranques, llamadas, (int)parada);
      /* A stopped run makes no final call; otherwise the chain ends in exactly one. */
      if (finales != (parada != 0)) Fallo(k, hilo, ronda, "%d llamadas finales, parada %d", finales, (int)parada);
      break;
    }
    case kDestruirCorriendo: {
      if (Arrancar(b, h, &primero, "tslStartEx") != 0) break;
      /* The varying delay lets the destroy land during the run, in a callback or after the last
         one. */
      Girar(tsl, h, Vueltas(semilla));
      tsl->destroy(h);
      /* Keeps the common ending from destroying the handle again. */
      h = NULL;
      Cerrar(&b->m);
      b->destruida = 1;
      /* Three starts with two calls leave 1 pending, the run that the destroy cut short; 0 means
         the last run had already completed. */
      const int pendientes = b->arranques - b->llamadas;
      Abrir(&b->m);
      /* The destroy stopped at most the one run that was under way. */
      if (pendientes != 0 && pendientes != 1)
        Fallo(k, hilo, ronda, "%d arranques sin llamada de fin tras tslDestroy", pendientes);
      break;
    }
    case kInicioEnAviso: {
      if (Arrancar(b, h, &primero, "tslStartEx") != 0) break;
      /* Waits for the first callback to begin, not to end, so that the second start meets it still
         inside or just leaving. */
      Cerrar(&b->m);
      while (!b->dentro) Esperar(&b->s, &b->m);
      Abrir(&b->m);
      /* The previous worker is inside its callback (or just left it). */
      if (Arrancar(b, h, &segundo, "tslStartEx durante la llamada de fin") != 0) break;
      Cerrar(&b->m);
      while (b->finales < 2) Esperar(&b->s, &b->m);
      const int arranques = b->arranques, llamadas = b->llamadas;
      Abrir(&b->m);
      /* Counts of 2 and 0 would pass the check on the totals below but fail here, which shows a
         call given the wrong user value. */
      if (primero.llamadas != 1 || segundo.llamadas != 1)
        Fallo(k, hilo, ronda, "llamadas de fin por arranque: %d y %d", primero.llamadas, segundo.llamadas);
      if (arranques != llamadas) Fallo(k, hilo, ronda, "%d arranques, %d llamadas de fin", arranques, llamadas);
      if (tsl->isRunning(h) != 0) Fallo(k, hilo, ronda, "quedo corriendo");
      break;
    }
    case kReinicioEsperado: {
      if (Arrancar(b, h, &primero, "tslStartEx") != 0) break;
      /* Over when the last run's call has come and every call has returned. */
      Cerrar(&b->m);
      while (b->finales == 0 || b->devueltas != b->llamadas) Esperar(&b->s, &b->m);
      const int arranques = b->arranques, finales = b->finales;
      Abrir(&b->m);
      /* For 2 restarts this expects 3 starts and a single call that restarted nothing. */
      if (arranques != 1 + reinicios || finales != 1)
        Fallo(k, hilo, ronda, "%d arranques y %d llamadas finales para %d reinicios", arranques, finales, reinicios);
      if (tsl->isRunning(h) != 0) Fallo(k, hilo, ronda, "quedo corriendo");
      Texto(tsl, h, k->c->campos, texto);
      if (strcmp(texto, k->c->esperado) != 0) Fallo(k, hilo, ronda, "tras los reinicios: \"%s\"", texto);
      break;
    }
    case kParadaSincrona: {
      /* Asked for before the start, which blocks this thread until the run ends. The stop may
         therefore also arrive before the run begins, and is then expected to give something other
         than 0. */
      PedirParada(b, Vueltas(semilla));
      pedida = 1;
      r = tsl->start(h);
      /* The stop's answer must be in before it can be set against that of the start. */
      EsperarParada(b);
      Cerrar(&b->m);
      const int32_t parada = b->parada;
      Abrir(&b->m);
      /* Stopped exactly when the stop found the run under way. */
      if ((r == -1) != (parada == 0)) Fallo(k, hilo, ronda, "tslStart %d con parada %d", (int)r, (int)parada);
      Texto(tsl, h, k->c->campos, texto);
      if (r == 0 && strcmp(texto, k->c->esperado) != 0) Fallo(k, hilo, ronda, "corrida sincrona: \"%s\"", texto);
      /* Texto writes "<-1>" when the library refuses the results with -1, the answer expected
         after a stopped run. */
      if (r != 0 && strcmp(texto, "<-1>") != 0) Fallo(k, hilo, ronda, "corrida parada con texto \"%s\"", texto);
      if (tsl->isRunning(h) != 0) Fallo(k, hilo, ronda, "quedo corriendo");
      break;
    }
    default:
      break;
  }
  /* Also reached when a start failed and left the switch early. */
  if (h) {
    tsl->destroy(h);
    Cerrar(&b->m);
    b->destruida = 1;
    Abrir(&b->m);
  }
  /* The stopping thread is done with this handle before the next round. */
  if (pedida) EsperarParada(b);
}

static void Arranques(void* arg) {
  struct Trabajo* t = (struct Trabajo*)arg;
  struct Banco b;
  memset(&b, 0, sizeof b);
  b.k = t->k;
  b.indice = t->indice;
  CerrojoIniciar(&b.m);
  SenalIniciar(&b.s);
  struct Hilo parador;
  if (HiloCrear(&parador, Parar, &b) != 0) {
    Fallo(b.k, b.indice, 0, "no se pudo crear el hilo que para");
  } else {
    /* Each thread gets its own sequence of delays, and the same one on every execution. */
    unsigned semilla = 2654435761u * (unsigned)(t->indice + 1);
    for (int ronda = 0; ronda < b.k->c->rondas; ++ronda)
      Ronda(&b, ronda, (ronda + t->indice) % kTiposRonda, &semilla);
    /* The kinds rotate with the round plus the thread index, so the threads are in different kinds
       at the same round number: thread 2 in round 4 runs kind (4 + 2) % 5 = 1, kDestruirCorriendo. */
    Cerrar(&b.m);
    b.terminar = 1;
    Avisar(&b.s);
    Abrir(&b.m);
    /* The stopping thread uses b with its lock and signal, so it is joined before they are torn
       down. */
    HiloEsperar(&parador);
  }
  SenalFin(&b.s);
  CerrojoFin(&b.m);
}

int carga_arranques(struct carga* c) { return Correr(c, Arranques); }
