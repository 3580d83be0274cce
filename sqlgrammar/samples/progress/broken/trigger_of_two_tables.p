-- stops at 2:41 ','
TRIGGER PROCEDURE FOR DELETE OF Customer, Order.
MESSAGE "gone".
