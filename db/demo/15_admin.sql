-- Administration: the accounting kind the purchase and sales registers offer, and which
-- parameters the browser lists to every user (company data, general settings
-- and the concept codes; secrets, paths and addresses only to the maintenance user).
UPDATE prg_parametros SET valor_parametro = 'RC' WHERE id_parametro = 'CTB03';
UPDATE prg_parametros SET Cambio_Usuario = 0;
UPDATE prg_parametros SET Cambio_Usuario = 1
 WHERE grupo IN ('GEN', 'SET')
    OR id_parametro IN ('CJA01', 'CJA02', 'CJA03', 'CJA04', 'CJA05', 'CJA06', 'CJA07', 'CJA08', 'CJA09',
                        'CJA10', 'CJA11', 'CJA12', 'CJA13', 'CJA14', 'CJA15', 'CJA17', 'CJA23', 'CJA25',
                        'CJA27', 'CJA28', 'CJA29', 'CJA30', 'CJA31', 'CJA33', 'CJA35', 'CJA36', 'CJA37',
                        'CJA38', 'CJA39', 'CDR06', 'CTB01', 'CTB04', 'PRC01');

-- Two internal messages for the cashier: one already read, one waiting.
INSERT INTO prg_mensajes (id_mensaje, id_user_envia, id_user_destino, titulo, mensaje, fecha_envio, leido,
                          fecha_lectura, encriptado) VALUES
  ('0000000001', 'US001', 'US002', 'CIERRE DE CAJA', 'RECUERDE CERRAR LA CAJA ANTES DE LAS 17:00.',
   CURDATE() - INTERVAL 2 DAY, 1, CURDATE() - INTERVAL 1 DAY, 0),
  ('0000000002', 'US001', 'US002', 'REUNION DE JUNTA', 'EL LUNES A LAS 9:00 EN LA OFICINA DE ADMINISTRACION.',
   CURDATE(), 0, '1900-01-01', 0);
UPDATE prg_tablas SET Valor_Indice = 2 WHERE Id_Tabla = 'PRG00';
