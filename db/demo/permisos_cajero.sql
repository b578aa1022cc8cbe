-- The cashier's work, granted as the rights tree grants it (seg_agregar_permiso, one leaf at a
-- time) after every menu row exists: taking payments of collection orders and looking them up
-- by person, the older free voucher and expense, the collection control and the monthly order
-- board, the concept list, and the prints a cashier hands out or checks at the desk. The cash
-- desk's own rows are granted where they are defined.
CALL seg_agregar_permiso('US002', 'M0735');
CALL seg_agregar_permiso('US002', 'M0740');
CALL seg_agregar_permiso('US002', 'M0741');
CALL seg_agregar_permiso('US002', 'M0736');
CALL seg_agregar_permiso('US002', 'M0760');
CALL seg_agregar_permiso('US002', 'M0761');
CALL seg_agregar_permiso('US002', 'M0726');
CALL seg_agregar_permiso('US002', 'M0722');
CALL seg_agregar_permiso('US002', 'M0702');
CALL seg_agregar_permiso('US002', 'M0803');
CALL seg_agregar_permiso('US002', 'M0811');
CALL seg_agregar_permiso('US002', 'M0817');
CALL seg_agregar_permiso('US002', 'M0826');
CALL seg_agregar_permiso('US002', 'M0861');
CALL seg_agregar_permiso('US002', 'M1190');
CALL seg_agregar_permiso('US002', 'M1191');
CALL seg_agregar_permiso('US002', 'M1192');
CALL seg_agregar_permiso('US002', 'M1193');
CALL seg_agregar_permiso('US002', 'M1194');
