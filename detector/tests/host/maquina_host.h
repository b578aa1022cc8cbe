/* The simulated machine, as the C host tests fill it. The tests themselves
   speak to the library only through tessaly.h; this is their fixture. */
#ifndef MAQUINA_HOST_H
#define MAQUINA_HOST_H

#include <stdint.h>

#include "tessaly.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Which traces of a product to install. */
#define MAQ_REGISTRO 1u
#define MAQ_ARCHIVOS 2u
#define MAQ_SERVICIOS 4u
#define MAQ_TODO 7u

/* A fresh 64-bit Windows 10 workstation with its root folders, installed as
   the library's system. */
void maq_nueva(void);
/* A Windows Server 2012 R2 (no security center) instead of a workstation. */
void maq_servidor(void);
/* Installs the traces of database product vendorId/productId; 0, or -1 when
   the database has no such product. */
int maq_instalar(unsigned vendorId, unsigned productId, unsigned partes);
/* A product registered with the security center ("\\.\root\SecurityCenter2"). */
void maq_centro(const char* displayName, int64_t productState);

/* The next registry read from a thread other than the caller's waits there
   until `handle` has been asked to stop. */
void maq_puerta(TSL_HANDLE handle);
/* Waits until the worker of a run stands at the gate. */
void maq_esperar_puerta(void);

#ifdef __cplusplus
}
#endif

#endif
