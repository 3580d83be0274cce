-- stops at 3:30 SELECT
-- The table lists no VIEW: a view is no statement of this target.
CREATE VIEW open_bookings AS SELECT * FROM booking WHERE status = 'P';
