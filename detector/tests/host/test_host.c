/* The library as a host program sees it: only the exported functions of
   tessaly.h, over simulated machines (maquina_host.h) with products
   installed. Run with the name of one group of cases. */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "carga.h"
#include "maquina_host.h"
#include "tessaly.h"

static int fallos;

#define CHECK(c)                                                    \
  do {                                                              \
    if (!(c)) {                                                     \
      fprintf(stderr, "%s:%d: fallo: %s\n", __FILE__, __LINE__, #c); \
      ++fallos;                                                     \
    }                                                               \
  } while (0)

#define CHECK_INT(a, b)                                                                      \
  do {                                                                                       \
    long long va_ = (long long)(a), vb_ = (long long)(b);                                    \
    if (va_ != vb_) {                                                                        \
      fprintf(stderr, "%s:%d: %s = %lld, se esperaba %lld\n", __FILE__, __LINE__, #a, va_, vb_); \
      ++fallos;                                                                              \
    }                                                                                        \
  } while (0)

#define CHECK_STR(a, b)                                                                     \
  do {                                                                                      \
    const char *sa_ = (a), *sb_ = (b);                                                      \
    if (strcmp(sa_, sb_) != 0) {                                                            \
      fprintf(stderr, "%s:%d: %s = \"%s\", se esperaba \"%s\"\n", __FILE__, __LINE__, #a, sa_, sb_); \
      ++fallos;                                                                             \
    }                                                                                       \
  } while (0)

/* The ANSI text for the flags, or "<r>" with the result code when refused. */
static const char* TextoA(TSL_HANDLE h, uint32_t flags) {
  static char buf[4096];
  uint32_t len = sizeof buf;
  int32_t r = tslGetResultsA(h, flags, buf, &len);
  if (r != 0) snprintf(buf, sizeof buf, "<%d>", (int)r);
  return buf;
}

/* The wide text for the flags, narrowed (the names are ASCII). */
static const char* TextoW(TSL_HANDLE h, uint32_t flags) {
  static tsl_wchar w[4096];
  static char buf[4096];
  uint32_t len = 4096;
  int32_t r = tslGetResultsW(h, flags, w, &len);
  if (r != 0) {
    snprintf(buf, sizeof buf, "<%d>", (int)r);
    return buf;
  }
  size_t i = 0;
  for (; w[i] && i + 1 < sizeof buf; ++i) buf[i] = w[i] < 128 ? (char)w[i] : '?';
  buf[i] = 0;
  return buf;
}

/* An instance initialised in `mode` with `options`, synchronous. */
static TSL_HANDLE Iniciada(int32_t mode, uint32_t options) {
  TSL_HANDLE h = tslCreate();
  CHECK(h != NULL);
  CHECK_INT(tslInitalizeEx(h, mode, options, 0), 0);
  return h;
}

static TSL_HANDLE Detectada(int32_t mode, uint32_t options) {
  TSL_HANDLE h = Iniciada(mode, options);
  CHECK_INT(tslStart(h), 0);
  return h;
}

/* A synchronous run with the vendor filters given. */
static TSL_HANDLE Filtrada(int32_t mode, uint32_t filtro, uint32_t ocultar, uint32_t vendor, uint32_t version) {
  TSL_HANDLE h = tslCreate();
  CHECK_INT(tslSetVendorFilters(h, filtro, ocultar, vendor, version), 0);
  CHECK_INT(tslInitalizeEx(h, mode, 0x0F, 0), 0);
  CHECK_INT(tslStart(h), 0);
  return h;
}

/* ---- completion callback ---------------------------------------------- */

struct Aviso {
  pthread_mutex_t m;
  pthread_cond_t c;
  int llamadas;
  TSL_HANDLE h;
  int32_t corriendo;        /* tslIsRunning seen from the callback */
  int32_t stopDesdeAviso;   /* tslStop from the callback */
  char texto[256];          /* results read in the callback */
  int destruirDesdeAviso;
  int reiniciar;            /* start the next run from the callback */
  int32_t inicioDesdeAviso;
};

static void Iniciar(struct Aviso* a, TSL_HANDLE h) {
  memset(a, 0, sizeof *a);
  pthread_mutex_init(&a->m, NULL);
  pthread_cond_init(&a->c, NULL);
  a->h = h;
}

static void TSL_CALL AlTerminar(void* valor) {
  struct Aviso* a = (struct Aviso*)valor;
  a->corriendo = tslIsRunning(a->h);
  a->stopDesdeAviso = tslStop(a->h);
  if (a->destruirDesdeAviso) tslDestroy(a->h); /* refused: the instance stays */
  uint32_t len = sizeof a->texto;
  if (tslGetResultsA(a->h, 3, a->texto, &len) != 0) strcpy(a->texto, "<sin resultados>");
  if (a->reiniciar) {
    a->reiniciar = 0;
    a->inicioDesdeAviso = tslStart(a->h);
  }
  pthread_mutex_lock(&a->m);
  ++a->llamadas;
  pthread_cond_broadcast(&a->c);
  pthread_mutex_unlock(&a->m);
}

static void Esperar(struct Aviso* a, int llamadas) {
  pthread_mutex_lock(&a->m);
  while (a->llamadas < llamadas) pthread_cond_wait(&a->c, &a->m);
  pthread_mutex_unlock(&a->m);
}

/* A callback that starts the next run from inside and waits for that run's
   own completion call before it returns, down a chain of `cadena` calls; or
   that stops, at once, the run it has just started. */
struct Cadena {
  pthread_mutex_t m;
  pthread_cond_t c;
  TSL_HANDLE h;
  int cadena;
  int parar;
  int llamadas, salidas;
  int32_t reinicios[8];
  int32_t parada;
  char texto[256]; /* read by the last call of the chain */
};

static void TSL_CALL Encadenar(void* valor) {
  struct Cadena* k = (struct Cadena*)valor;
  pthread_mutex_lock(&k->m);
  const int propia = ++k->llamadas;
  pthread_cond_broadcast(&k->c);
  pthread_mutex_unlock(&k->m);
  if (propia < k->cadena) {
    /* The run it starts stands at the gate until stopped. */
    if (k->parar) maq_puerta(k->h);
    k->reinicios[propia] = tslStart(k->h);
    if (k->parar) {
      k->parada = tslStop(k->h);
    } else {
      pthread_mutex_lock(&k->m);
      while (k->llamadas <= propia) pthread_cond_wait(&k->c, &k->m);
      pthread_mutex_unlock(&k->m);
    }
  } else {
    uint32_t len = sizeof k->texto;
    if (tslGetResultsA(k->h, 3, k->texto, &len) != 0) strcpy(k->texto, "<sin resultados>");
  }
  pthread_mutex_lock(&k->m);
  ++k->salidas;
  pthread_cond_broadcast(&k->c);
  pthread_mutex_unlock(&k->m);
}

/* ---- machines ----------------------------------------------------------- */

struct Producto {
  unsigned vendor, producto, partes;
};

static void Maquina(const struct Producto* lista, size_t n) {
  maq_nueva();
  for (size_t i = 0; i < n; ++i) CHECK_INT(maq_instalar(lista[i].vendor, lista[i].producto, lista[i].partes), 0);
}

/* Avast, Avira and ESET Security in full; Bitdefender left only its
   registry keys behind. ESET NOD32 4 shares ESET Security's keys, folder and
   service, and loses to it on the registry score. */
static const struct Producto kVarios[] = {
    {2, 1, MAQ_TODO}, {4, 1, MAQ_TODO}, {6, 1, MAQ_TODO}, {5, 1, MAQ_REGISTRO}};
#define N(x) (sizeof(x) / sizeof((x)[0]))
#define VARIOS kVarios, N(kVarios)

#define TRES "Avast Software|Avast Antivirus|Avira Operations|Avira Antivirus|ESET|ESET Security"

/* ---- groups -------------------------------------------------------------- */

/* The calling order, synchronously and asynchronously with a callback. */
static void Orden(void) {
  Maquina(VARIOS);
  TSL_HANDLE h = tslCreate();
  CHECK(h != NULL);
  CHECK_INT(tslSetVendorFilters(h, 0x4000, 0, 0, 0), 0);
  CHECK_INT(tslInitalizeEx(h, 2, 0x0F, 0), 0);
  CHECK_INT(tslStart(h), 0);
  CHECK_INT(tslIsRunning(h), 0);
  CHECK_STR(TextoA(h, 3), TRES);
  CHECK_STR(TextoW(h, 3), TRES);
  CHECK_INT(tslShouldDisableProtectedService(h), 0);
  /* Again on the same database. */
  CHECK_INT(tslStart(h), 0);
  CHECK_STR(TextoA(h, 3), TRES);
  tslDestroy(h);

  h = tslCreate();
  struct Aviso a;
  Iniciar(&a, h);
  CHECK_INT(tslInitalizeEx(h, 2, 0x0F, 1), 0);
  CHECK_INT(tslStartEx(h, AlTerminar, &a), 0);
  Esperar(&a, 1);
  CHECK_INT(a.corriendo, 0);
  CHECK_STR(a.texto, TRES);
  CHECK_INT(tslIsRunning(h), 0);
  CHECK_STR(TextoA(h, 3), TRES);
  /* tslStart keeps the callback given earlier. */
  CHECK_INT(tslStart(h), 0);
  Esperar(&a, 2);
  CHECK_STR(a.texto, TRES);
  /* The callback may start the next run. */
  a.reiniciar = 1;
  CHECK_INT(tslStart(h), 0);
  Esperar(&a, 4);
  CHECK_INT(a.inicioDesdeAviso, 0);
  CHECK_STR(a.texto, TRES);
  tslDestroy(h);
}

/* The results buffer rules on a 20-byte text. */
static void Buffer(void) {
  static const struct Producto avira[] = {{4, 1, MAQ_TODO}};
  Maquina(avira, 1);
  TSL_HANDLE h = Detectada(2, 0x0F);
  const char* texto = "Avira Operations|1|1"; /* flags 5 */
  CHECK_INT(strlen(texto), 20);
  static const struct {
    int conBuffer;
    uint32_t capacidad;
    int32_t resultado;
  } casos[] = {{0, 0, -1}, {0, 100, -1}, {1, 20, -1}, {1, 21, 0}, {1, 64, 0}};
  for (size_t i = 0; i < N(casos); ++i) {
    char a[64];
    tsl_wchar w[64];
    memset(a, 'x', sizeof a);
    memset(w, 0, sizeof w);
    w[0] = 'x';
    uint32_t len = casos[i].capacidad;
    CHECK_INT(tslGetResultsA(h, 5, casos[i].conBuffer ? a : NULL, &len), casos[i].resultado);
    CHECK_INT(len, 21);
    len = casos[i].capacidad;
    CHECK_INT(tslGetResultsW(h, 5, casos[i].conBuffer ? w : NULL, &len), casos[i].resultado);
    CHECK_INT(len, 21);
    if (casos[i].resultado == 0) {
      CHECK(memcmp(a, texto, 21) == 0);
      CHECK_INT(w[0], 'A');
      CHECK_INT(w[19], '1');
      CHECK_INT(w[20], 0);
    } else {
      CHECK_INT(a[0], 'x');
      CHECK_INT(w[0], 'x');
    }
  }
  tslDestroy(h);
}

static void Bordes(void) {
  maq_nueva();
  TSL_HANDLE h = tslCreate();
  CHECK_INT(tslDatabaseVersion(h), 65637);
  /* Refused updates change nothing: a blob of an unknown format, and one
     whose signature does not check. */
  static const uint8_t formato2[16] = {8, 0, 0, 0, 2, 0, 102, 0};
  static const uint8_t formato1[16] = {8, 0, 0, 0, 1, 0, 102, 0};
  static const uint8_t firma[41] = {1};
  CHECK_INT(tslDatabaseUpdate(h, formato2, sizeof formato2, NULL, 0), -1);
  CHECK_INT(tslDatabaseUpdate(h, formato1, sizeof formato1, firma, sizeof firma), -1);
  CHECK_INT(tslDatabaseVersion(h), 65637);
  /* Results before any run: refused, *length untouched. */
  char buf[8];
  uint32_t len = 77;
  CHECK_INT(tslGetResultsA(h, 3, buf, &len), -1);
  CHECK_INT(len, 77);
  CHECK_INT(tslStop(h), -1);
  CHECK_INT(tslStart(h), -1);
  CHECK_INT(tslInitalizeEx(h, 2, 0x0F, 0), 0);
  CHECK_INT(tslGetResultsA(h, 3, buf, &len), -1);
  CHECK_INT(len, 77);
  CHECK_INT(tslStop(h), -1);
  CHECK_INT(tslStart(h), 0);
  CHECK_INT(tslStop(h), -1);
  CHECK_STR(TextoA(h, 3), "");
  /* Initialisation is refused once a run has made results available. */
  CHECK_INT(tslInitalize(h, 0), -1);
  CHECK_INT(tslDatabaseVersion(h), 65637);
  tslDestroy(h);

  /* Modes. */
  static const struct {
    int servidor;
    int32_t modo;
    uint32_t opciones;
    int32_t resultado;
  } modos[] = {{0, 4, 2, -1}, {0, 0, 2, -1}, {0, 3, 8, -1}, {0, 3, 2, 0}, {0, 1, 8, 0},
               {1, 3, 2, -1}, {1, 1, 2, 0},  {1, 2, 2, 0}};
  for (size_t i = 0; i < N(modos); ++i) {
    if (modos[i].servidor) maq_servidor();
    else maq_nueva();
    h = tslCreate();
    CHECK_INT(tslInitalizeEx(h, modos[i].modo, modos[i].opciones, 0), modos[i].resultado);
    tslDestroy(h);
  }
  /* Automatic mode on a server detects by registry and files. */
  maq_servidor();
  CHECK_INT(maq_instalar(6, 1, MAQ_TODO), 0);
  h = Detectada(1, 0x0F);
  CHECK_STR(TextoA(h, 3), "ESET|ESET Security");
  tslDestroy(h);

  /* Flags that share no bit with the mask are refused; one shared bit
     gives every field asked for. */
  Maquina(VARIOS);
  h = Detectada(2, 2);
  CHECK_STR(TextoA(h, 1), "<-1>");
  CHECK_STR(TextoW(h, 1), "<-1>");
  CHECK_STR(TextoA(h, 8), "<-1>");
  CHECK_STR(TextoA(h, 3), TRES);
  /* The mask is process-wide: another instance's initialisation changes it. */
  TSL_HANDLE otra = Iniciada(2, 1);
  CHECK_STR(TextoA(h, 2), "<-1>");
  CHECK_STR(TextoA(h, 1), "Avast Software|Avira Operations|ESET");
  tslDestroy(otra);
  tslDestroy(h);

  /* Null handles. */
  tslDestroy(NULL);
  CHECK_INT(tslDatabaseVersion(NULL), 0);
  CHECK_INT(tslDatabaseUpdate(NULL, (const uint8_t*)"x", 1, NULL, 0), -1);
  CHECK_INT(tslSetVendorFilters(NULL, 0x4000, 0, 0, 0), -1);
  CHECK_INT(tslInitalize(NULL, 0), -1);
  CHECK_INT(tslInitalizeEx(NULL, 2, 2, 0), -1);
  CHECK_INT(tslStart(NULL), -1);
  CHECK_INT(tslStartEx(NULL, AlTerminar, NULL), -1);
  CHECK_INT(tslStop(NULL), -1);
  CHECK_INT(tslIsRunning(NULL), 0);
  len = sizeof buf;
  CHECK_INT(tslGetResultsA(NULL, 3, buf, &len), -1);
  CHECK_INT(tslGetResultsW(NULL, 3, NULL, &len), -1);
  CHECK_INT(tslShouldDisableProtectedService(NULL), 0);

  /* Destroying an instance whose asynchronous run is under way stops the
     run first: the callback is never made. */
  Maquina(VARIOS);
  h = tslCreate();
  struct Aviso a;
  Iniciar(&a, h);
  CHECK_INT(tslInitalizeEx(h, 2, 0x0F, 1), 0);
  maq_puerta(h);
  CHECK_INT(tslStartEx(h, AlTerminar, &a), 0);
  maq_esperar_puerta();
  CHECK_INT(tslIsRunning(h), 1);
  tslDestroy(h);
  CHECK_INT(a.llamadas, 0);
}

/* Machines with several vendors: the surviving product per vendor and the
   texts for each field-flag combination. */
static void Maquinas(void) {
  static const struct {
    uint32_t opciones, flags;
    const char *ansi, *wide;
  } casos[] = {
      {0x0F, 1, "Avast Software|Avira Operations|ESET", "Avast Software|Avira Operations|ESET"},
      {0x0F, 2, "Avast Antivirus|Avira Antivirus|ESET Security", "Avast Antivirus|Avira Antivirus|ESET Security"},
      {0x0F, 3, TRES, TRES},
      {0x0F, 4, "1|1|1|1|1|1", "1|1"},
      {0x0F, 8, "", ""},
      {0x0F, 11,
       "Avast Software|Avast Antivirus||Avira Operations|Avira Antivirus||ESET|ESET Security|",
       "Avast Software|Avast Antivirus||Avira Operations|Avira Antivirus||ESET|ESET Security|"},
      {0x0F, 12, "1|1||1|1||1|1|", "1|1|"},
      {0x0F, 15,
       "Avast Software|Avast Antivirus|1|1||Avira Operations|Avira Antivirus|1|1||ESET|ESET Security|1|1|",
       "Avast Software|Avast Antivirus|1|1||Avira Operations|Avira Antivirus|1|1||ESET|ESET Security|1|1|"},
      /* Keeping the candidates: ESET's chosen product first, the loser after. */
      {0x4F, 3, TRES "|ESET|ESET NOD32 Antivirus", TRES "|ESET|ESET NOD32 Antivirus"},
      {0x4F, 1, "Avast Software|Avira Operations|ESET|ESET", "Avast Software|Avira Operations|ESET"},
  };
  for (size_t i = 0; i < N(casos); ++i) {
    Maquina(VARIOS);
    TSL_HANDLE h = Detectada(2, casos[i].opciones);
    CHECK_STR(TextoA(h, casos[i].flags), casos[i].ansi);
    CHECK_STR(TextoW(h, casos[i].flags), casos[i].wide);
    tslDestroy(h);
  }

  /* Filter 0x8000 checks one product alone, without the analysis: NOD32 4
     is reported although ESET Security would beat it. */
  static const struct {
    uint32_t vendor, version;
    const char* texto;
  } solos[] = {{6, 1, "ESET|ESET Security"},
               {6, 2, "ESET|ESET NOD32 Antivirus"},
               {5, 1, ""}, /* registry only: its file score is 0 */
               {99, 1, ""}};
  for (size_t i = 0; i < N(solos); ++i) {
    Maquina(VARIOS);
    TSL_HANDLE h = Filtrada(2, 0x8000, 0, solos[i].vendor | 0x10000u, solos[i].version);
    CHECK_STR(TextoA(h, 3), solos[i].texto);
    tslDestroy(h);
  }

  /* Hiding Windows Defender leaves Microsoft Security Essentials. */
  static const struct {
    unsigned version;
    uint32_t ocultar;
    const char* texto;
  } microsoft[] = {{8, 0, "Microsoft Corporation|Windows Defender"},
                   {8, 1, ""},
                   {8, 2, "Microsoft Corporation|Windows Defender"},
                   {6, 1, "Microsoft Corporation|Microsoft Security Essentials"}};
  for (size_t i = 0; i < N(microsoft); ++i) {
    maq_nueva();
    CHECK_INT(maq_instalar(23, microsoft[i].version, MAQ_TODO), 0);
    TSL_HANDLE h = Filtrada(2, 0x4000, microsoft[i].ocultar, 0, 0);
    CHECK_STR(TextoW(h, 3), microsoft[i].texto);
    tslDestroy(h);
  }

  /* Our own vendor is left out under the default filter. */
  static const struct {
    uint32_t filtro;
    const char* texto;
    int32_t proteger;
  } propios[] = {{0x4000, "Avast Software|Avast Antivirus", 0},
                 {0xFFFF, "Korvel|Korvel Endpoint Agent|Avast Software|Avast Antivirus", 1},
                 {1, "Korvel|Korvel Endpoint Agent", 1}};
  for (size_t i = 0; i < N(propios); ++i) {
    maq_nueva();
    CHECK_INT(maq_instalar(32, 2, MAQ_TODO), 0);
    CHECK_INT(maq_instalar(2, 1, MAQ_TODO), 0);
    TSL_HANDLE h = Filtrada(2, propios[i].filtro, 0, 0, 0);
    CHECK_STR(TextoA(h, 3), propios[i].texto);
    CHECK_INT(tslShouldDisableProtectedService(h), propios[i].proteger);
    tslDestroy(h);
  }
}

/* The security-center mode. */
static void Centro(void) {
  maq_nueva();
  CHECK_INT(maq_instalar(32, 2, MAQ_TODO), 0); /* FORCE_SCAN: the supplementary detector finds it */
  CHECK_INT(maq_instalar(4, 1, MAQ_TODO), 0);  /* traces only: not registered, not reported */
  maq_centro("Avast Antivirus", 0x61000);
  maq_centro("abc", 0);                 /* too short a name: left out, the run goes on */
  maq_centro("Norton Security", 0x61010);
  maq_centro("AVG AntiVirus", 0x61010); /* both AVG versions match and stay tied */
  maq_centro("Unknown Scanner 1.0", 0); /* no match: never reaches the texts */
  maq_centro("WINDOWS DEFENDER", 0);
  static const struct {
    uint32_t filtro;
    const char* texto;
    int32_t proteger;
  } casos[] = {{0x4000, "Avast Software|Avast Antivirus|NortonLifeLock|Norton Security", 0},
               {0xFFFF, "Avast Software|Avast Antivirus|NortonLifeLock|Norton Security|Korvel|Korvel Endpoint Agent",
                1}};
  for (size_t i = 0; i < N(casos); ++i) {
    TSL_HANDLE h = Filtrada(3, casos[i].filtro, 0, 0, 0);
    CHECK_STR(TextoA(h, 3), casos[i].texto);
    CHECK_STR(TextoW(h, 3), casos[i].texto);
    CHECK_INT(tslShouldDisableProtectedService(h), casos[i].proteger);
    tslDestroy(h);
  }
  /* Automatic mode on a workstation goes through the security center. */
  TSL_HANDLE h = Detectada(1, 0x0F);
  CHECK_STR(TextoA(h, 3), "Avast Software|Avast Antivirus|NortonLifeLock|Norton Security");
  tslDestroy(h);
}

/* A synchronous start on a thread of its own, to be stopped from another. */
struct Sincrono {
  TSL_HANDLE h;
  int32_t resultado;
};

static void* ArrancarSincrono(void* arg) {
  struct Sincrono* s = (struct Sincrono*)arg;
  s->resultado = tslStart(s->h);
  return NULL;
}

/* Faults of the interface that a host could run into. */
static void Arreglos(void) {
  /* A synchronous run stopped from another thread ends without results, and
     the stop does not reach the next run. */
  {
    Maquina(VARIOS);
    struct Sincrono s = {Iniciada(2, 0x0F), 1};
    pthread_t hilo;
    maq_puerta(s.h);
    CHECK_INT(pthread_create(&hilo, NULL, ArrancarSincrono, &s), 0);
    maq_esperar_puerta();
    CHECK_INT(tslIsRunning(s.h), 1);
    CHECK_INT(tslStop(s.h), 0);
    pthread_join(hilo, NULL);
    CHECK_INT(s.resultado, -1);
    CHECK_INT(tslIsRunning(s.h), 0);
    CHECK_STR(TextoA(s.h, 3), "<-1>");
    CHECK_INT(tslStart(s.h), 0);
    CHECK_STR(TextoA(s.h, 3), TRES);
    tslDestroy(s.h);
  }

  /* An initialisation refused during an asynchronous run (it still stores
     its async flag) does not change how that run is stopped: the stop waits
     for the worker, and the instance is not left running for ever. */
  {
    Maquina(VARIOS);
    TSL_HANDLE h = tslCreate();
    CHECK_INT(tslInitalizeEx(h, 2, 0x0F, 1), 0);
    maq_puerta(h);
    CHECK_INT(tslStart(h), 0);
    maq_esperar_puerta();
    CHECK_INT(tslInitalize(h, 0), -1);
    CHECK_INT(tslStop(h), 0);
    CHECK_INT(tslIsRunning(h), 0);
    CHECK_STR(TextoA(h, 3), "<-1>");
    CHECK_INT(tslStart(h), 0); /* synchronous now */
    CHECK_STR(TextoA(h, 3), TRES);
    tslDestroy(h);
  }

  /* A stopped run offers nothing; the next start detects again. */
  Maquina(VARIOS);
  TSL_HANDLE h = tslCreate();
  struct Aviso a;
  Iniciar(&a, h);
  CHECK_INT(tslInitalizeEx(h, 2, 0x0F, 1), 0);
  maq_puerta(h);
  CHECK_INT(tslStartEx(h, AlTerminar, &a), 0);
  maq_esperar_puerta();
  CHECK_INT(tslStop(h), 0);
  CHECK_INT(tslIsRunning(h), 0);
  CHECK_INT(a.llamadas, 0);
  CHECK_STR(TextoA(h, 3), "<-1>");
  CHECK_INT(tslStart(h), 0);
  Esperar(&a, 1);
  CHECK_STR(a.texto, TRES);
  /* From inside the callback, stop and destroy are refused. */
  CHECK_INT(a.stopDesdeAviso, -1);
  a.destruirDesdeAviso = 1;
  CHECK_INT(tslStart(h), 0);
  Esperar(&a, 2);
  CHECK_INT(tslDatabaseVersion(h), 65637);
  tslDestroy(h);

  /* A restart from the callback goes ahead at once: a callback may wait for
     the run it started (chains of two and four), or stop it. */
  static const struct {
    int cadena, parar;
    int llamadas;
    const char* texto; /* the host's, once every callback has returned */
  } cadenas[] = {{2, 0, 2, TRES}, {4, 0, 4, TRES}, {2, 1, 1, "<-1>"}};
  for (size_t i = 0; i < N(cadenas); ++i) {
    Maquina(VARIOS);
    struct Cadena k;
    memset(&k, 0, sizeof k);
    pthread_mutex_init(&k.m, NULL);
    pthread_cond_init(&k.c, NULL);
    k.h = tslCreate();
    k.cadena = cadenas[i].cadena;
    k.parar = cadenas[i].parar;
    k.parada = 1;
    CHECK_INT(tslInitalizeEx(k.h, 2, 0x0F, 1), 0);
    CHECK_INT(tslStartEx(k.h, Encadenar, &k), 0);
    pthread_mutex_lock(&k.m);
    while (k.salidas < cadenas[i].llamadas) pthread_cond_wait(&k.c, &k.m);
    pthread_mutex_unlock(&k.m);
    CHECK_INT(tslIsRunning(k.h), 0);
    CHECK_STR(TextoA(k.h, 3), cadenas[i].texto);
    tslDestroy(k.h);
    CHECK_INT(k.llamadas, cadenas[i].llamadas);
    for (int j = 1; j < k.cadena; ++j) CHECK_INT(k.reinicios[j], 0);
    if (k.parar) CHECK_INT(k.parada, 0);
    else CHECK_STR(k.texto, TRES);
  }

  /* A handle that is no live instance gives the null-handle results. */
  int local = 0;
  TSL_HANDLE falsos[] = {h, &local};
  for (size_t i = 0; i < N(falsos); ++i) {
    CHECK_INT(tslDatabaseVersion(falsos[i]), 0);
    CHECK_INT(tslStart(falsos[i]), -1);
    CHECK_INT(tslIsRunning(falsos[i]), 0);
    CHECK_INT(tslStop(falsos[i]), -1);
    tslDestroy(falsos[i]);
  }
}

/* ---- several threads ------------------------------------------------------ */

/* Another thread's calls on a handle: the settings, the initialisation
   (refused, with the same mode, mask and async flag), the queries and the
   texts, until the handle is destroyed. */
struct Usuario {
  TSL_HANDLE h;
  int fallos; /* a result that no state of the instance gives */
};

static void* Usar(void* arg) {
  struct Usuario* u = (struct Usuario*)arg;
  static const uint8_t formato2[16] = {8, 0, 0, 0, 2, 0, 102, 0};
  for (;;) {
    int32_t version = tslDatabaseVersion(u->h);
    if (version == 0) break; /* destroyed */
    if (version != 65637) ++u->fallos;
    if (tslSetVendorFilters(u->h, 0x4000, 0, 0, 0) != 0 && tslDatabaseVersion(u->h) != 0) ++u->fallos;
    if (tslInitalizeEx(u->h, 2, 0x0F, 1) == 0) ++u->fallos;
    if (tslDatabaseUpdate(u->h, formato2, sizeof formato2, NULL, 0) != -1) ++u->fallos;
    tslIsRunning(u->h);
    if (tslShouldDisableProtectedService(u->h) != 0) ++u->fallos;
    char texto[256];
    uint32_t len = sizeof texto;
    int32_t r = tslGetResultsA(u->h, 3, texto, &len);
    if ((r == 0 && strcmp(texto, TRES) != 0) || (r != 0 && r != -1)) ++u->fallos;
    tsl_wchar w[256];
    len = 256;
    r = tslGetResultsW(u->h, 3, w, &len);
    if (r != 0 && r != -1) ++u->fallos;
  }
  return NULL;
}

/* Asynchronous runs while three other threads use the same handle, then its
   destroy while they still do: every run ends with its completion call and
   its text, the destroy waits for the calls under way, and the calls after it
   find no instance. */
static void Usos(void) {
  Maquina(VARIOS);
  TSL_HANDLE h = tslCreate();
  struct Aviso a;
  Iniciar(&a, h);
  CHECK_INT(tslSetVendorFilters(h, 0x4000, 0, 0, 0), 0);
  CHECK_INT(tslInitalizeEx(h, 2, 0x0F, 1), 0);
  /* One run first: from then on another initialisation is refused. */
  CHECK_INT(tslStartEx(h, AlTerminar, &a), 0);
  Esperar(&a, 1);
  struct Usuario usuarios[3];
  pthread_t hilos[3];
  for (size_t i = 0; i < N(usuarios); ++i) {
    usuarios[i].h = h;
    usuarios[i].fallos = 0;
    CHECK_INT(pthread_create(&hilos[i], NULL, Usar, &usuarios[i]), 0);
  }
  for (int corrida = 2; corrida <= 40; ++corrida) {
    CHECK_INT(tslStartEx(h, AlTerminar, &a), 0);
    Esperar(&a, corrida);
    CHECK_STR(a.texto, TRES);
  }
  /* With results there, so that another initialisation stays refused to
     the end (a run stopped by the destroy would leave none). */
  tslDestroy(h);
  for (size_t i = 0; i < N(usuarios); ++i) {
    pthread_join(hilos[i], NULL);
    CHECK_INT(usuarios[i].fallos, 0);
  }
}

static const struct tsl_exportes kExportes = {
    tslCreate,   tslDestroy,   tslDatabaseVersion, tslSetVendorFilters, tslInitalizeEx, tslStart,
    tslStartEx,  tslStop,      tslIsRunning,       tslGetResultsA,      tslGetResultsW,
    tslShouldDisableProtectedService};

static void Carga(int tension, int hilos, int rondas) {
  Maquina(VARIOS);
  static struct carga c;
  memset(&c, 0, sizeof c);
  c.tsl = &kExportes;
  c.modo = 2;
  c.opciones = 0x0F;
  c.campos = 3;
  c.filtro = 0x4000;
  c.hilos = hilos;
  c.rondas = rondas;
  strcpy(c.esperado, TRES);
  CHECK_INT(tension ? carga_arranques(&c) : carga_concurrente(&c), 0);
}

/* Instances on several threads detecting at once, synchronously and
   asynchronously, each run with its own completion call and results. */
static void Concurrentes(void) { Carga(0, 6, 300); }

/* Start, stop from another thread, restart from the callback, a start
   while the previous run is inside its callback, and destroy during a run,
   on several instances at once. */
static void ArranquesYParadas(void) { Carga(1, 4, 400); }

int main(int argc, char** argv) {
  static const struct {
    const char* nombre;
    void (*f)(void);
  } grupos[] = {{"orden", Orden},     {"buffer", Buffer}, {"bordes", Bordes},
                {"maquinas", Maquinas}, {"centro", Centro}, {"arreglos", Arreglos},
                {"concurrentes", Concurrentes}, {"arranques", ArranquesYParadas}, {"usos", Usos}};
  int hechos = 0;
  for (size_t i = 0; i < N(grupos); ++i) {
    if (argc > 1 && strcmp(argv[1], grupos[i].nombre) != 0) continue;
    grupos[i].f();
    ++hechos;
  }
  if (!hechos) {
    fprintf(stderr, "grupo desconocido\n");
    return 2;
  }
  if (fallos) fprintf(stderr, "%d fallos\n", fallos);
  return fallos ? 1 : 0;
}
