go
