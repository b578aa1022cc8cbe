/* tessaly-probe: loads the tessaly library, runs one detection and prints
   the results texts. The way to try the library on a Windows computer (or
   under wine) from the command line.

     tessaly-probe [--mode N] [--options N] [--fields N] [--async]
                   [--filter N] [--hide-defender] [--product VENDOR PRODUCT]
                   [--library PATH] [--threads N] [--rounds N | --stress N]

   --mode 1 automatic (default), 2 registry and files, 3 security center.
   --options is the options mask (default 0x0F), --fields the field flags
   of the texts (default 3), --filter the vendor filter mode (default
   0x4000); --product checks that one product alone (filter 0x8000).
   --rounds runs N rounds on each of --threads threads (default 4) at once,
   each round an asynchronous run on one instance of the thread beside a
   synchronous one on another; --stress runs N rounds per thread of start,
   stop from another thread, restart from the completion callback and
   destroy during a run. Both print the results text when every run gave
   the same one and nothing went wrong, and the faults otherwise.
   Exit status: 0 when the run ended with results, 1 otherwise. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "carga.h"
#include "tessaly.h"

#ifdef _WIN32
#include <windows.h>
typedef HMODULE Modulo;
static Modulo Cargar(const char* ruta) { return LoadLibraryA(ruta); }
static void* Simbolo(Modulo m, const char* nombre) { return (void*)(uintptr_t)GetProcAddress(m, nombre); }
#define BIBLIOTECA "tessaly.dll"
#else
#include <dlfcn.h>
#include <pthread.h>
typedef void* Modulo;
static Modulo Cargar(const char* ruta) { return dlopen(ruta, RTLD_NOW); }
static void* Simbolo(Modulo m, const char* nombre) { return dlsym(m, nombre); }
#define BIBLIOTECA "libtessaly.so"
#endif

static struct tsl_exportes tsl;

static int Enlazar(Modulo m) {
  struct {
    const char* nombre;
    void** destino;
  } tabla[] = {
      {"tslCreate", (void**)&tsl.create},
      {"tslDestroy", (void**)&tsl.destroy},
      {"tslDatabaseVersion", (void**)&tsl.databaseVersion},
      {"tslStart", (void**)&tsl.start},
      {"tslStop", (void**)&tsl.stop},
      {"tslIsRunning", (void**)&tsl.isRunning},
      {"tslShouldDisableProtectedService", (void**)&tsl.shouldDisable},
      {"tslSetVendorFilters", (void**)&tsl.setVendorFilters},
      {"tslInitalizeEx", (void**)&tsl.initalizeEx},
      {"tslStartEx", (void**)&tsl.startEx},
      {"tslGetResultsA", (void**)&tsl.getResultsA},
      {"tslGetResultsW", (void**)&tsl.getResultsW},
  };
  for (size_t i = 0; i < sizeof tabla / sizeof tabla[0]; ++i) {
    *tabla[i].destino = Simbolo(m, tabla[i].nombre);
    if (!*tabla[i].destino) {
      fprintf(stderr, "tessaly-probe: the library has no %s\n", tabla[i].nombre);
      return -1;
    }
  }
  return 0;
}

/* ---- waiting for an asynchronous run ------------------------------------ */

#ifdef _WIN32
static HANDLE g_fin;
static void TSL_CALL AlTerminar(void* valor) {
  (void)valor;
  SetEvent(g_fin);
}
static void PrepararEspera(void) { g_fin = CreateEventA(NULL, TRUE, FALSE, NULL); }
static void Esperar(void) { WaitForSingleObject(g_fin, INFINITE); }
#else
static pthread_mutex_t g_m = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t g_c = PTHREAD_COND_INITIALIZER;
static int g_hecho;
static void TSL_CALL AlTerminar(void* valor) {
  (void)valor;
  pthread_mutex_lock(&g_m);
  g_hecho = 1;
  pthread_cond_broadcast(&g_c);
  pthread_mutex_unlock(&g_m);
}
static void PrepararEspera(void) {}
static void Esperar(void) {
  pthread_mutex_lock(&g_m);
  while (!g_hecho) pthread_cond_wait(&g_c, &g_m);
  pthread_mutex_unlock(&g_m);
}
#endif

/* UTF-16 to UTF-8 on standard output. */
static void EscribirUtf8(const tsl_wchar* w) {
  for (size_t i = 0; w[i]; ++i) {
    uint32_t c = w[i];
    if (c >= 0xD800 && c < 0xDC00 && w[i + 1] >= 0xDC00 && w[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
      ++i;
    }
    if (c < 0x80) {
      putchar((int)c);
    } else if (c < 0x800) {
      putchar((int)(0xC0 | (c >> 6)));
      putchar((int)(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      putchar((int)(0xE0 | (c >> 12)));
      putchar((int)(0x80 | ((c >> 6) & 0x3F)));
      putchar((int)(0x80 | (c & 0x3F)));
    } else {
      putchar((int)(0xF0 | (c >> 18)));
      putchar((int)(0x80 | ((c >> 12) & 0x3F)));
      putchar((int)(0x80 | ((c >> 6) & 0x3F)));
      putchar((int)(0x80 | (c & 0x3F)));
    }
  }
}

static int Uso(void) {
  fprintf(stderr,
          "use: tessaly-probe [--mode N] [--options N] [--fields N] [--async] [--filter N]\n"
          "                   [--hide-defender] [--product VENDOR PRODUCT] [--library PATH]\n"
          "                   [--threads N] [--rounds N | --stress N]\n");
  return 2;
}

/* The load modes: the text every run must give comes from a first run. */
static int Carga(uint32_t modo, uint32_t opciones, uint32_t campos, uint32_t filtro, uint32_t ocultar,
                 uint32_t hilos, uint32_t rondas, int tension) {
  static struct carga c;
  c.tsl = &tsl;
  c.modo = (int32_t)modo;
  c.opciones = opciones;
  c.campos = campos;
  c.filtro = filtro;
  c.ocultar = ocultar;
  c.hilos = (int)hilos;
  c.rondas = (int)rondas;
  int fallos = tension ? carga_arranques(&c) : carga_concurrente(&c);
  printf("%s: %u rounds on %u threads, %d faults\n", tension ? "stress" : "rounds", (unsigned)rondas,
         (unsigned)hilos, fallos);
  if (!fallos) printf("results: %s\n", c.esperado);
  fflush(stdout);
  return fallos ? 1 : 0;
}

static int Numero(const char* texto, uint32_t* out) {
  char* fin = NULL;
  unsigned long v = strtoul(texto, &fin, 0);
  if (!*texto || *fin) return -1;
  *out = (uint32_t)v;
  return 0;
}

int main(int argc, char** argv) {
  uint32_t modo = 1, opciones = 0x0F, campos = 3, filtro = 0x4000, ocultar = 0, vendor = 0, producto = 0;
  uint32_t hilos = 4, rondas = 0, tension = 0;
  int asincrono = 0;
  const char* biblioteca = BIBLIOTECA;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    int resto = argc - i - 1;
    if (!strcmp(a, "--mode") && resto >= 1) {
      if (Numero(argv[++i], &modo)) return Uso();
    } else if (!strcmp(a, "--options") && resto >= 1) {
      if (Numero(argv[++i], &opciones)) return Uso();
    } else if (!strcmp(a, "--fields") && resto >= 1) {
      if (Numero(argv[++i], &campos)) return Uso();
    } else if (!strcmp(a, "--filter") && resto >= 1) {
      if (Numero(argv[++i], &filtro)) return Uso();
    } else if (!strcmp(a, "--product") && resto >= 2) {
      if (Numero(argv[i + 1], &vendor) || Numero(argv[i + 2], &producto)) return Uso();
      filtro = 0x8000;
      i += 2;
    } else if (!strcmp(a, "--threads") && resto >= 1) {
      if (Numero(argv[++i], &hilos) || hilos == 0 || hilos > 64) return Uso();
    } else if (!strcmp(a, "--rounds") && resto >= 1) {
      if (Numero(argv[++i], &rondas) || tension) return Uso();
    } else if (!strcmp(a, "--stress") && resto >= 1) {
      if (Numero(argv[++i], &tension) || rondas) return Uso();
    } else if (!strcmp(a, "--library") && resto >= 1) {
      biblioteca = argv[++i];
    } else if (!strcmp(a, "--async")) {
      asincrono = 1;
    } else if (!strcmp(a, "--hide-defender")) {
      ocultar = 1;
    } else {
      return Uso();
    }
  }

  Modulo m = Cargar(biblioteca);
  if (!m) {
    fprintf(stderr, "tessaly-probe: cannot load %s\n", biblioteca);
    return 1;
  }
  if (Enlazar(m) != 0) return 1;
  if (rondas || tension) {
    if (filtro == 0x8000) return Uso(); /* one product alone is not a load */
    return Carga(modo, opciones, campos, filtro, ocultar, hilos, rondas ? rondas : tension, tension != 0);
  }

  TSL_HANDLE h = tsl.create();
  if (!h) {
    fprintf(stderr, "tessaly-probe: tslCreate failed\n");
    return 1;
  }
  int32_t version = tsl.databaseVersion(h);
  printf("database: format %d, version %d\n", (int)(version >> 16), (int)(version & 0xFFFF));
  tsl.setVendorFilters(h, filtro, ocultar, vendor, producto);
  int32_t r = tsl.initalizeEx(h, (int32_t)modo, opciones, asincrono);
  printf("initialise: %d\n", (int)r);
  int estado = 1;
  if (r == 0) {
    PrepararEspera();
    r = asincrono ? tsl.startEx(h, AlTerminar, NULL) : tsl.start(h);
    if (r == 0 && asincrono) Esperar();
    printf("start: %d\n", (int)r);

    uint32_t largo = 0;
    r = tsl.getResultsA(h, campos, NULL, &largo);
    char* a = largo ? (char*)malloc(largo) : NULL;
    if (a && tsl.getResultsA(h, campos, a, &largo) == 0) {
      printf("results: %s\n", a);
      estado = 0;
    } else {
      printf("results: none (%d)\n", (int)r);
    }
    free(a);

    largo = 0;
    tsl.getResultsW(h, campos, NULL, &largo);
    tsl_wchar* w = largo ? (tsl_wchar*)malloc(largo * sizeof(tsl_wchar)) : NULL;
    if (w && tsl.getResultsW(h, campos, w, &largo) == 0) {
      fputs("entries: ", stdout);
      EscribirUtf8(w);
      putchar('\n');
    }
    free(w);
    printf("disable protected service: %d\n", (int)tsl.shouldDisable(h));
  }
  tsl.destroy(h);
  fflush(stdout);
  return estado;
}
