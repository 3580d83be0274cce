-- stops at 3:1 GO
sp_primarykey
go
