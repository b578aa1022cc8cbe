#!/usr/bin/env python3
# Writes the books' byte fixtures of this folder from the rules of the files, apart from the
# program's writer: a text trimmed after "|", CR and LF become blanks; an amount with two decimals,
# half away from zero; a date dd/mm/yyyy; null and 1900-01-01 empty; Windows-1252.
#   python3 escribir.py   (in this folder)
from decimal import Decimal, ROUND_HALF_UP
import datetime

def texto(v):
    if v is None:
        return ''
    return ''.join(' ' if c in '|\r\n' else c for c in v).strip()

def monto(v):
    return str(Decimal(v).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP))

def fecha(v):
    if v is None or v.year == 1900:
        return ''
    return v.strftime('%d/%m/%Y')

def campo(v):
    if isinstance(v, Decimal):
        return monto(v)
    if isinstance(v, datetime.date):
        return fecha(v)
    return texto(v)

D = Decimal
d = datetime.date

# The text sets of the five period books (the identifier column first where there is one).
DIARIO = [
    ['R1', '202511', 'M00001', 'M000000001', '1011', '', '', 'PEN', '6', '20555666777', '01', 'F001', '00000011',
     d(2025, 11, 3), d(1900, 1, 1), d(2025, 11, 3), '  COBRO DE ALQUILER  ', '', D('98765.4'), D('0'), '', '1'],
    ['R2', '202511', 'M00002', 'M000000002', '7011', '', '', 'PEN', '1', '45879632', '03', 'B001', '00000012',
     d(2025, 11, 4), d(2025, 12, 4), d(2025, 11, 4), 'PAGO | LUZ\r\nMUÑOZ', 'é', D('-0.05'), D('7'), None, '1'],
]

def cols(n, valores):
    fila = [''] * n
    for i, v in valores.items():
        fila[i - 1] = v
    return fila

COMPRAS = [['0000000021'] + cols(42, {1: '20251100', 2: '0000000021', 3: 'M00001', 4: d(2025, 11, 12), 5: d(2025, 12, 12),
                                      6: '01', 7: 'F002', 8: '0', 9: '00004410', 11: '6', 12: '20555666777',
                                      13: ' FERRETERIA EL SOL SAC ', 14: D('250'), 15: D('45'), 16: D('0'), 24: D('295'),
                                      25: 'PEN', 26: D('3.756'), 33: '0004123456', 42: '1'})]
VENTAS = [['0000000011'] + cols(35, {1: '20251100', 2: '0000000011', 3: '0000011', 4: d(2025, 11, 12), 6: '01', 7: 'F001',
                                     8: '00000011', 9: '6', 10: '20555666777', 11: 'FERRETERIA | EL SOL', 13: D('100'),
                                     15: D('18'), 21: D('-118'), 22: 'PEN', 23: D('0'), 32: '1'}),
          ['0000000012'] + cols(35, {1: '20251100', 2: '0000000012', 4: d(2025, 11, 13), 6: '03', 11: None, 21: D('0.5'),
                                     22: 'PEN', 32: '1'})]
CAJA = [['0000000003'] + cols(19, {1: '20251100', 2: '0000000003', 3: 'M000000003', 4: '1011', 7: 'PEN', 8: '01',
                                    9: 'F001', 10: '00000011', 11: d(2025, 11, 3), 14: 'RECONOCIMIENTO ', 16: D('50'),
                                    17: D('0'), 19: '1'})]
SIMPLIFICADO = [cols(9, {1: '20251100', 2: '0000000003', 3: 'M000000003', 4: '1011', 5: d(2025, 11, 3), 6: ' GLOSA ',
                         7: D('1234.5'), 8: D('-15'), 9: '1'})]

def periodo(nombre, filas, con_id):
    with open(nombre, 'wb') as f:
        for fila in filas:
            valores = fila[1:] if con_id else fila
            f.write((''.join(campo(v) + '|' for v in valores) + '\r').encode('cp1252'))

periodo('LDIARIO20251120251103.txt', DIARIO, True)
periodo('XLREGCOMPRA20251120251103.txt', COMPRAS, True)
periodo('XLREGVENTA20251120251103.txt', VENTAS, True)
periodo('LCAJABANCOS20251120251103.txt', CAJA, True)
periodo('DiarioSimplific20251120251103.txt', SIMPLIFICADO, False)

# The journal, ledger and cash and bank book of Part's electronic ledger: a CR before each
# trimmed line. The journal's rows of ctb_datos_libro_diario:
# id_periodo, id_registro, fec_asiento, id_cuenta, desc_cuenta, debe, haber, sercor_documento, glosa.
LIBRO_DIARIO = [
    ['202511', '0000000101', d(2025, 11, 3), '1011', ' CAJA PRINCIPAL ', D('0'), D('0'), '', 'COBRO'],
    ['202511', '0000000102', d(2025, 11, 4), '7011', 'VENTA', D('-15'), D('80.5'), 'F001-00000011', 'PAGO | NORTE\r\nX'],
]
def diario(fila):
    p, r, fe, c, dc, de, ha, se, gl = fila
    campos = [texto(p) + '00', texto(r), texto(r), fecha(fe), texto(c), texto(dc), texto(se) + ' ' + texto(gl),
              monto(de), monto(ha), '1']
    return ''.join(x + '|' for x in campos)

def ple(nombre, lineas):
    with open(nombre, 'wb') as f:
        for l in lineas:
            f.write(('\r' + l.strip()).encode('cp1252'))

ple('LE20456789012202511' + '0005010000111.txt', [diario(x) for x in LIBRO_DIARIO])
SERVIDOR = ['  20251100|0000000101|M000000101|1011|||PEN||||||03/11/2025|03/11/2025|03/11/2025|COBRO||0.00|0.00||1|  ',
            '20251100|0000000102|M000000102|7011|||PEN|1|45879632|03|B001|00000012|04/11/2025|04/11/2025|04/11/2025|PAGO||-15.00|80.50||1| ']
ple('LE20456789012202511' + '0006010000111.txt', SERVIDOR)
ple('LE20456789012202511' + '01010000001111.txt', SERVIDOR[:1])
